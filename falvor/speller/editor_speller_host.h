#pragma once

// The spell check over a Qt editor: its lines are the editor's paragraphs
// (the lines the user ended with Enter), words are selected and replaced
// in it, and the SPELLER dialog and the message boxes go through the
// user-dialogs seam with the editor's window as their parent.

#include "falvor/speller/spell_check.h"
#include "falvor/speller/speller_host.h"

class QPlainTextEdit;

namespace falvor {

class EditorSpellerHost : public SpellerHost {
public:
    explicit EditorSpellerHost(QPlainTextEdit& editor) : editor_{editor} {}

    std::size_t lineCount() const override;
    std::string lineText(std::size_t line) const override;
    std::size_t lineStart(std::size_t line) const override;
    void selectText(std::size_t start, std::size_t length) override;
    void replaceSelection(std::string_view text) override;
    WordAnswer askAboutWord(std::string_view word, const std::vector<std::string>& suggestions) override;
    void showMessage(std::string_view caption, std::string_view text, SpellerNotice notice) override;

private:
    QPlainTextEdit& editor_;
};

// What the write window calls before Save and Save CC and on its
// spell-check command.
SpellCheckOutcome spellCheckEditor(QPlainTextEdit& editor, const std::string& programDirectory,
                                   const QuotePrefixes& prefixes);

} // namespace falvor
