#include "falvor/speller/speller_dialog.h"

#include "platform/base/text.h"
#include "platform/ui/alt_key_guard.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/packet_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace falvor {
namespace {

enum Control {
    originalWordId = 120,
    replaceWithId = 104,
};

// The longest replacement the edit takes.
constexpr int maxReplacement = 253;

struct ButtonChoice {
    WordAction action;
    const char* label;
};

constexpr ButtonChoice wordButtons[] = {
    {WordAction::Skip, "&Skip"},
    {WordAction::SkipAll, "S&kip All"},
    {WordAction::Replace, "&Replace"},
    {WordAction::Add, "&Add to Dictionary"},
    {WordAction::CancelAndSave, "Cancel && Save Re&p"},
    {WordAction::Cancel, "&Cancel"},
};

} // namespace

SpellerDialog::SpellerDialog(QWidget* parent, std::string_view word, const std::vector<std::string>& suggestions)
    : QDialog{parent}, word_{word}
{
    setWindowTitle(QStringLiteral("Spell Check"));

    auto* original = new QLabel{platform::fromCp437(word), this};
    platform::setControlId(original, originalWordId);
    original->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // A simple combo box: the edit with its list always shown below it.
    replacement_ = new QLineEdit{platform::fromCp437(word), this};
    replacement_->setMaxLength(maxReplacement);
    platform::setControlId(replacement_, replaceWithId);
    suggestions_ = new QListWidget{this};
    for (const std::string& suggestion : suggestions)
        suggestions_->addItem(platform::fromCp437(platform::toLowerAscii(suggestion)));
    connect(suggestions_, &QListWidget::currentTextChanged, replacement_, &QLineEdit::setText);
    replacement_->installEventFilter(this);

    auto* replaceLabel = new QLabel{QStringLiteral("Replace with:"), this};
    replaceLabel->setBuddy(replacement_);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel{QStringLiteral("Original Word:"), this}, 0, 0);
    fields->addWidget(original, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(replacement_, 1, 1);
    fields->addWidget(suggestions_, 2, 1);

    auto* buttons = new QVBoxLayout;
    for (const ButtonChoice& choice : wordButtons) {
        auto* button = new QPushButton{QString::fromLatin1(choice.label), this};
        platform::setControlId(button, static_cast<int>(choice.action));
        button->setDefault(choice.action == WordAction::Skip);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    platform::connectNumberedButtons(this, [this](int id) { done(id); });

    auto* layout = new QHBoxLayout{this};
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    platform::keepAltKeysOutOfEdits(this);
    replacement_->setFocus();
}

WordAnswer SpellerDialog::answer(int result) const
{
    const auto action = static_cast<WordAction>(result);
    switch (action) {
    case WordAction::Skip:
        return {action, platform::toCp437(platform::findControl<QLabel>(this, originalWordId)->text())};
    case WordAction::Replace:
        return {action, platform::toCp437(replacement_->text())};
    case WordAction::SkipAll:
    case WordAction::Add:
    case WordAction::CancelAndSave:
        return {action, word_};
    default:
        return {WordAction::Cancel, word_};
    }
}

void SpellerDialog::reject()
{
    done(static_cast<int>(WordAction::Cancel));
}

// Up and Down in the edit walk the suggestions, as in a simple combo box.
bool SpellerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == replacement_ && event->type() == QEvent::KeyPress && suggestions_->count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            const int row = std::clamp(suggestions_->currentRow() + step, 0, suggestions_->count() - 1);
            suggestions_->setCurrentRow(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace falvor
