#include "falvor/dialogs/printer_setup.h"

#include "platform/ui/user_dialogs.h"

namespace falvor {

bool setUpPrinter(QWidget* parent, QPrinter& printer)
{
    return platform::userDialogs().printerSetup(parent, printer);
}

} // namespace falvor
