#pragma once

// "BBS Information": the board and the user's account as CONTROL.DAT
// describes them, in two groups of labelled values (controls 600-623),
// with an OK button.

#include "falvor/packet/control_dat.h"

#include <QDialog>

namespace falvor {

class BbsInfoDialog : public QDialog {
public:
    static constexpr const char* templateName = "BBSINFO";

    explicit BbsInfoDialog(const ControlDat& control, QWidget* parent = nullptr);
};

} // namespace falvor
