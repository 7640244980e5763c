#include "falvor/speller/editor_speller_host.h"

#include "falvor/speller/speller_dialog.h"
#include "platform/ui/packet_text.h"
#include "platform/ui/user_dialogs.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace falvor {
namespace {

// One CP437 byte for each character, so byte positions are editor
// positions.
char cp437Byte(QChar character)
{
    if (character.isSurrogate())
        return '?';
    const std::string converted = platform::toCp437(QString{character});
    return converted.size() == 1 ? converted.front() : '?';
}

} // namespace

std::size_t EditorSpellerHost::lineCount() const
{
    return static_cast<std::size_t>(editor_.document()->blockCount());
}

std::string EditorSpellerHost::lineText(std::size_t line) const
{
    const QString text = editor_.document()->findBlockByNumber(static_cast<int>(line)).text();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar character : text)
        bytes += cp437Byte(character);
    return bytes;
}

std::size_t EditorSpellerHost::lineStart(std::size_t line) const
{
    return static_cast<std::size_t>(editor_.document()->findBlockByNumber(static_cast<int>(line)).position());
}

void EditorSpellerHost::selectText(std::size_t start, std::size_t length)
{
    QTextCursor cursor{editor_.document()};
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
    editor_.setTextCursor(cursor);
    editor_.ensureCursorVisible();
}

void EditorSpellerHost::replaceSelection(std::string_view text)
{
    editor_.textCursor().insertText(platform::fromCp437(text));
}

WordAnswer EditorSpellerHost::askAboutWord(std::string_view word, const std::vector<std::string>& suggestions)
{
    SpellerDialog dialog{editor_.window(), word, suggestions};
    return dialog.answer(platform::execDialog(dialog));
}

void EditorSpellerHost::showMessage(std::string_view caption, std::string_view text, SpellerNotice notice)
{
    const auto icon = notice == SpellerNotice::Error ? platform::MessageIcon::Stop : platform::MessageIcon::Information;
    platform::messageBox(editor_.window(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                         QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), icon);
}

SpellCheckOutcome spellCheckEditor(QPlainTextEdit& editor, const std::string& programDirectory,
                                   const QuotePrefixes& prefixes)
{
    EditorSpellerHost host{editor};
    return spellCheck(host, dictionaryPath(programDirectory), prefixes);
}

} // namespace falvor
