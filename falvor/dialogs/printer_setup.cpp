#include "falvor/dialogs/printer_setup.h"

#include "platform/ui/control_ids.h"
#include "platform/ui/user_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace falvor {

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog{parent}
    , printer_{printer}
{
    setWindowTitle(QStringLiteral("Select Printer"));
    setObjectName(QStringLiteral("PrinterSetup"));

    printers_ = new QComboBox{this};
    printers_->addItems(QPrinterInfo::availablePrinterNames());
    const QString current =
        printer_.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName() : printer_.printerName();
    printers_->setCurrentIndex(std::max(0, printers_->findText(current)));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Printer:"), printers_);
    auto* layout = new QVBoxLayout{this};
    layout->addLayout(form);
    if (printers_->count() == 0) {
        printers_->setEnabled(false);
        layout->addWidget(new QLabel{QStringLiteral("No printer is installed."), this});
    }

    QDialogButtonBox* buttons = platform::addOkCancelButtons(this);
    QPushButton* setup = buttons->addButton(QStringLiteral("&Setup..."), QDialogButtonBox::ActionRole);
    connect(setup, &QPushButton::clicked, this, &PrinterSetupDialog::setUpChosenPrinter);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

QString PrinterSetupDialog::chosenPrinter() const
{
    return printers_->currentText();
}

// The chosen printer's own options: paper, orientation, margins.
void PrinterSetupDialog::setUpChosenPrinter()
{
    if (!chosenPrinter().isEmpty())
        printer_.setPrinterName(chosenPrinter());
    QPageSetupDialog options{&printer_, this};
    platform::execDialog(options);
}

void PrinterSetupDialog::accept()
{
    if (!chosenPrinter().isEmpty())
        printer_.setPrinterName(chosenPrinter());
    QDialog::accept();
}

bool setUpPrinter(QWidget* parent, QPrinter& printer)
{
    PrinterSetupDialog dialog{printer, parent};
    return platform::execDialog(dialog) == QDialog::Accepted;
}

} // namespace falvor
