#pragma once

// Choosing the printer for later printing, over the frame.

class QPrinter;
class QWidget;

namespace falvor {

// Lets the user pick and set up `printer`, which keeps the choice for
// every later printout. False when cancelled.
bool setUpPrinter(QWidget* parent, QPrinter& printer);

} // namespace falvor
