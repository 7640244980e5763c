#pragma once

// Import text: a text file chosen by the user goes into the reply editor
// at the caret, every line ended by a line break. Files in UTF-8 are read
// as such; anything else is taken as code page 437, as packet text is.

#include <QString>

#include <string>

class QWidget;

namespace falvor {

class ReplyEditor;

// Asks for the file (starting in `directory`) and inserts it; nothing
// happens when no file is chosen. A file that cannot be read is reported.
void importTextFile(QWidget* parent, ReplyEditor& editor, const std::string& directory);

// The file's text as the editor takes it: lines ended by "\n".
QString importedText(const std::string& bytes);

} // namespace falvor
