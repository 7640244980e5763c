#include "falvor/browse/progress_dialog.h"

#include "platform/ui/control_ids.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace falvor {
namespace {

constexpr int okId = 1;
constexpr int cancelId = 2;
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
    ok_ = new QPushButton{QStringLiteral("OK"), this};
    platform::setControlId(ok_, okId);
    ok_->hide();
    cancel_ = new QPushButton{QStringLiteral("Cancel"), this};
    platform::setControlId(cancel_, cancelId);
    cancel_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::reject);

    auto* layout = new QGridLayout{this};
    layout->addWidget(mainText, 0, 0, 1, 2);
    layout->addWidget(label, 1, 0);
    layout->addWidget(progress, 1, 1);
    layout->addWidget(ok_, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(cancel_, 2, 0, 1, 2, Qt::AlignHCenter);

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
