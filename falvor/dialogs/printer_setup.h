#pragma once

// "Select Printer": choosing the printer for later printing, and its
// options through "&Setup...". Nothing is printed here, so the dialog asks
// for no pages, copies or output file.

#include <QDialog>

class QComboBox;
class QPrinter;
class QWidget;

namespace falvor {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT

public:
    PrinterSetupDialog(QPrinter& printer, QWidget* parent);

    // The printer chosen in the list (empty when none is installed).
    QString chosenPrinter() const;
    void accept() override;

private:
    void setUpChosenPrinter();

    QPrinter& printer_;
    QComboBox* printers_ = nullptr;
};

// Lets the user pick and set up `printer`, which keeps the choice for
// every later printout. False when cancelled.
bool setUpPrinter(QWidget* parent, QPrinter& printer);

} // namespace falvor
