#pragma once

// What a spell check needs from the window whose text it checks: the lines
// of its editor, selecting and replacing a word, the SPELLER dialog and the
// message boxes. The write window implements it (EditorSpellerHost does so
// over a QPlainTextEdit); tests script it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

// How the SPELLER dialog was left; the values are its buttons' ids.
enum class WordAction {
    Skip = 1,
    Cancel = 2,
    CancelAndSave = 3,
    Replace = 105,
    SkipAll = 106,
    Add = 108,
};

struct WordAnswer {
    WordAction action = WordAction::Cancel;
    // What the button hands on (CP437): the word itself, or for Replace the
    // text typed or picked.
    std::string text;
};

enum class SpellerNotice { Error, Information };

class SpellerHost {
public:
    virtual ~SpellerHost() = default;

    virtual std::size_t lineCount() const = 0;
    // The line as CP437 bytes without its line end, one byte for each
    // editor position.
    virtual std::string lineText(std::size_t line) const = 0;
    // Editor position of the line's first character.
    virtual std::size_t lineStart(std::size_t line) const = 0;
    virtual void selectText(std::size_t start, std::size_t length) = 0;
    virtual void replaceSelection(std::string_view text) = 0;

    // The SPELLER dialog, modal, on a word not found and the suggestions
    // for it.
    virtual WordAnswer askAboutWord(std::string_view word, const std::vector<std::string>& suggestions) = 0;
    virtual void showMessage(std::string_view caption, std::string_view text, SpellerNotice notice) = 0;
};

} // namespace falvor
