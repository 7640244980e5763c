/*
 * Builds the option dialogs' controls and reads them back: check boxes bound to Settings members
 * through member pointers, line and multi-line edits filled in CP437 from a Configuration, and
 * number edits. Each edit keeps the text it was first shown in its shownText property, so
 * changedText gives a value only when the user altered it, and storeText then passes that value to
 * storeTyped. Controls are found again by the id setControlId gave them, so the store functions
 * need a dialog built with these helpers.
 */
#include "falvor/dialogs/option_controls.h"

#include "platform/ui/control_ids.h"
#include "platform/ui/packet_text.h"
#include "platform/ui/user_dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace falvor {
namespace {

const char* const shownTextProperty = "shownText";

// Line breaks are stored as CR LF: two characters each.
int storedLength(const QPlainTextEdit& edit)
{
    const QTextDocument& document = *edit.document();
    // characterCount includes one closing separator, hence the minus one, and each block break
    // adds one more for the LF of CR LF. So "ab\ncd" gives 6 - 1 + 1 = 6, the length of
    // "ab\r\ncd".
    return document.characterCount() - 1 + (document.blockCount() - 1);
}

// Holds a multi-line edit to a stored length, as the single-line edits are
// held by their maximum length: what went in past it is taken out again,
// from the end of what was just typed or pasted.
class LengthLimit : public QObject {
public:
    LengthLimit(QPlainTextEdit* edit, int limit)
        : QObject{edit}
        , edit_{edit}
        , limit_{limit}
    {
        connect(edit->document(), &QTextDocument::contentsChange, this, &LengthLimit::contentsChanged);
    }

private:
    void contentsChanged(int position, int, int added)
    {
        // trimming_ keeps the removals below from re-entering through their own contentsChange
        // signals.
        if (trimming_ || storedLength(*edit_) <= limit_)
            return;
        trimming_ = true;
        QTextCursor cursor{edit_->document()};
        // A change at the end may count the document's closing separator.
        int end = std::min(position + added, edit_->document()->characterCount() - 1);
        // Characters are removed one at a time from the end of the insertion back toward its
        // start, so text typed earlier stays. If removing the whole insertion is not enough,
        // trimming stops at its start.
        while (end > position && storedLength(*edit_) > limit_) {
            cursor.setPosition(end - 1);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            --end;
        }
        trimming_ = false;
        platform::userDialogs().beep();
    }

    QPlainTextEdit* edit_;
    int limit_;
    bool trimming_ = false;
};

QString typedText(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    // Any control that is not a QLineEdit is taken for a QPlainTextEdit. Its LFs are turned back
    // into CR LF so that texts compare and store in their stored form.
    return qobject_cast<const QPlainTextEdit*>(control)->toPlainText().replace(QStringLiteral("\n"),
                                                                               QStringLiteral("\r\n"));
}

} // namespace

QString optionText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QCheckBox* flagBox(const FlagField& flag, const Settings& settings, QWidget* parent)
{
    auto* box = new QCheckBox{optionText(flag.caption), parent};
    platform::setControlId(box, flag.id);
    box->setChecked(settings.*flag.setting);
    return box;
}

void storeFlags(const QWidget* dialog, std::span<const FlagField> flags, Settings& settings)
{
    for (const FlagField& flag : flags)
        settings.*flag.setting = platform::findControl<QCheckBox>(dialog, flag.id)->isChecked();
}

QLineEdit* lineEditFor(const TextField& field, const Configuration& configuration, QWidget* parent)
{
    auto* edit = new QLineEdit{parent};
    edit->setMaxLength(static_cast<int>(field.limit));
    edit->setText(platform::fromCp437(field.load(configuration)));
    edit->setProperty(shownTextProperty, edit->text());
    platform::setControlId(edit, field.id);
    return edit;
}

QPlainTextEdit* textEditFor(const TextField& field, const Configuration& configuration, QWidget* parent)
{
    auto* edit = new QPlainTextEdit{parent};
    edit->setTabChangesFocus(true); // the dialog is worked with the keyboard
    edit->setPlainText(
        platform::fromCp437(field.load(configuration)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Recorded in CR LF form, as typedText returns it, so an untouched edit compares equal in
    // changedText.
    edit->setProperty(shownTextProperty, typedText(edit));
    new LengthLimit{edit, static_cast<int>(field.limit)};
    platform::setControlId(edit, field.id);
    return edit;
}

QLineEdit* numberEdit(int id, std::int32_t value, std::size_t maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit{QString::number(value), parent};
    edit->setMaxLength(static_cast<int>(maxLength));
    edit->setProperty(shownTextProperty, edit->text());
    platform::setControlId(edit, id);
    return edit;
}

std::optional<std::string> changedText(const QWidget* dialog, int id)
{
    const QWidget* control = platform::findControl(dialog, id);
    const QString typed = typedText(control);
    if (typed == control->property(shownTextProperty).toString())
        return std::nullopt;
    return platform::toCp437(typed);
}

void storeText(const QWidget* dialog, const TextField& field, Configuration& configuration)
{
    if (const std::optional<std::string> typed = changedText(dialog, field.id))
        storeTyped(field, configuration, *typed);
}

} // namespace falvor
