#pragma once

// Import text: a text file chosen by the user goes into the reply editor
// at the caret, every line ended by a line break. Files in UTF-8 are read
// as such; anything else is taken as code page 437, as packet text is.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

class QWidget;

namespace falvor {

class ReplyEditor;

// Asks for a text file ("Text Files (*.txt)", starting in `directory`) and
// reads up to `limit` bytes of it; nothing when no file is chosen or when
// it cannot be read, which is reported.
std::optional<std::string> chooseTextFile(QWidget* parent, const std::string& directory, std::size_t limit);

// Asks for the file and inserts it at the editor's caret.
void importTextFile(QWidget* parent, ReplyEditor& editor, const std::string& directory);

// The file's text as the editor takes it: lines ended by "\n".
QString importedText(const std::string& bytes);

} // namespace falvor
