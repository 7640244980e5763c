#include "falvor/dialogs/progress_dialogs.h"

#include "platform/ui/control_ids.h"
#include "platform/ui/window_class.h"

#include <QFrame>
#include <QLabel>

namespace falvor {
namespace {

constexpr const char* meterClass = "vamMeterControl";
constexpr const char* caption = "Falvor UnZip Status";
// Green filled on white, as the library numbers its colours.
constexpr std::uint8_t greenColor = 5;
constexpr std::uint8_t whiteColor = 0;

constexpr int margin = 12;
constexpr int width = 300;
constexpr int lineHeight = 18;
constexpr int meterHeight = 18;
constexpr int labelWidth = 80;

QLabel* text(QWidget* parent, const QString& value, int id, const QRect& geometry, Qt::Alignment alignment)
{
    auto* label = new QLabel{value, parent};
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (id != 0)
        platform::setControlId(label, id);
    return label;
}

QWidget* meter(QWidget* parent, const QRect& geometry)
{
    platform::CreateParams params;
    params.style = platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER;
    params.parent = parent;
    params.id = meterId;
    params.geometry = geometry;
    params.creationData = std::vector<std::uint8_t>{greenColor, whiteColor};
    return platform::createWindow(meterClass, params);
}

} // namespace

std::unique_ptr<QDialog> createProgressDialog(ProgressDialogKind kind, QWidget* parent)
{
    if (!platform::isWindowClassRegistered(meterClass))
        return nullptr;
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName(kind == ProgressDialogKind::MeterStat ? QStringLiteral("METERSTAT") : QStringLiteral("ZIPSTAT"));
    dialog->setWindowTitle(QString::fromLatin1(caption));
    int y = margin;
    if (kind == ProgressDialogKind::ZipStat) {
        const int valueWidth = width - labelWidth;
        text(dialog.get(), QStringLiteral("Archive:"), 0, {margin, y, labelWidth, lineHeight}, Qt::AlignLeft);
        text(dialog.get(), {}, archiveNameId, {margin + labelWidth, y, valueWidth, lineHeight}, Qt::AlignLeft);
        y += lineHeight + margin / 2;
        text(dialog.get(), QStringLiteral("Current File:"), 0, {margin, y, labelWidth, lineHeight}, Qt::AlignLeft);
        text(dialog.get(), {}, currentFileId, {margin + labelWidth, y, valueWidth, lineHeight}, Qt::AlignLeft);
        y += lineHeight + margin;
    }
    QWidget* container = dialog.get();
    int inner = y;
    if (kind == ProgressDialogKind::MeterStat) {
        auto* frame = new QFrame{dialog.get()};
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setGeometry(margin, y, width, 2 * margin + meterHeight + lineHeight + margin / 2);
        platform::setControlId(frame, meterShadeId);
        container = frame;
        inner = margin;
    }
    const int innerWidth = container == dialog.get() ? width : width - 2 * margin;
    if (meter(container, {margin, inner, innerWidth, meterHeight}) == nullptr)
        return nullptr;
    text(container, {}, statusTextId, {margin, inner + meterHeight + margin / 2, innerWidth, lineHeight},
         Qt::AlignHCenter);
    const int bottom = container == dialog.get() ? inner + meterHeight + margin / 2 + lineHeight
                                                 : container->geometry().bottom() + 1;
    dialog->setFixedSize(width + 2 * margin, bottom + margin);
    return dialog;
}

} // namespace falvor
