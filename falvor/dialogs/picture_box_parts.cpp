#include "falvor/dialogs/picture_box_parts.h"

#include "platform/ui/control_ids.h"

#include <QDialog>
#include <QFrame>
#include <QPushButton>

namespace falvor {
namespace {

QFrame* addShade(QWidget& parent, QFrame::Shape shape, int id, const QRect& geometry)
{
    auto* frame = new QFrame{&parent};
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(geometry);
    platform::setControlId(frame, id);
    return frame;
}

} // namespace

QFrame* addFrameShade(QWidget& parent, const QRect& geometry)
{
    return addShade(parent, QFrame::Box, pictureFrameShadeId, geometry);
}

QFrame* addLineShade(QWidget& parent, const QRect& geometry)
{
    return addShade(parent, QFrame::HLine, pictureLineShadeId, geometry);
}

QPushButton* addOkButton(QDialog& dialog, const QRect& geometry)
{
    auto* ok = new QPushButton{QStringLiteral("OK"), &dialog};
    ok->setGeometry(geometry);
    ok->setDefault(true);
    platform::setControlId(ok, pictureOkId);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    return ok;
}

} // namespace falvor
