#pragma once

// Printing a message's text: the print dialog, then the lines as they are
// (never wrapped), as many to a page as fit, with a progress dialog whose
// Cancel stops the printout. A printout that fails says so in "Print Error".

#include <QString>

#include <string_view>

class QPrinter;
class QWidget;

namespace falvor {

// `text` is CR LF text in code page 437; `title` names the document.
void printText(QWidget* parent, QPrinter& printer, const QString& title, std::string_view text);

} // namespace falvor
