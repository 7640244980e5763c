#include "falvor/browse/progress_dialog.h"

#include "platform/ui/control_ids.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace falvor {
namespace {

constexpr int dialogWidth = 260;

QLabel* numberedLabel(QWidget* parent, int id, Qt::Alignment alignment)
{
    auto* label = new QLabel{parent};
    label->setAlignment(alignment | Qt::AlignVCenter);
    platform::setControlId(label, id);
    return label;
}

} // namespace

ProgressDialog::ProgressDialog(QWidget* parent, const QString& caption, const QString& initialText,
                               const QString& cancelledText)
    : QDialog{parent}
    , cancelledText_{cancelledText}
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(caption);
    setMinimumWidth(dialogWidth);

    auto* mainText = numberedLabel(this, mainTextId, Qt::AlignHCenter);
    mainText->setText(initialText);
    auto* label = numberedLabel(this, labelId, Qt::AlignRight);
    auto* progress = numberedLabel(this, progressId, Qt::AlignLeft);
    // The dialogs' own OK and Cancel, with their look.
    QDialogButtonBox* buttons = platform::addOkCancelButtons(this);
    buttons->setCenterButtons(true);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->hide();
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setDefault(true);

    auto* layout = new QGridLayout{this};
    layout->addWidget(mainText, 0, 0, 1, 2);
    layout->addWidget(label, 1, 0);
    layout->addWidget(progress, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);

    adjustSize();
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void ProgressDialog::setText(int id, const QString& text)
{
    if (auto* label = platform::findControl<QLabel>(this, id))
        label->setText(text);
    processPendingEvents();
}

void ProgressDialog::processPendingEvents()
{
    QApplication::processEvents();
}

void ProgressDialog::finish(const QString& text)
{
    running_ = false;
    showEnded(text);
}

void ProgressDialog::reject()
{
    if (!running_) {
        QDialog::reject();
        return;
    }
    running_ = false;
    showEnded(cancelledText_);
}

void ProgressDialog::showEnded(const QString& text)
{
    platform::findControl<QLabel>(this, mainTextId)->setText(text);
    platform::findControl(this, labelId)->hide();
    platform::findControl(this, progressId)->hide();
    cancel_->hide();
    ok_->show();
    ok_->setDefault(true);
    ok_->setFocus();
}

} // namespace falvor
