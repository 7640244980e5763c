#pragma once

// What the read window does when a message is displayed. The window
// implements it with its header statics, its text control, its colour
// pane and its index window; tests record the calls.

#include "falvor/reader/header_lines.h"

#include <cstdint>
#include <string_view>

namespace falvor {

class DisplayHost {
public:
    virtual ~DisplayHost() = default;

    virtual void setHeaderLine(HeaderLine line, std::string_view text) = 0;
    // The text control's text: at most kTextControlLimit characters.
    virtual void setMessageText(std::string_view text) = 0;
    // The message index marks and selects this message, named by its header
    // block (numbers repeat across the conferences of PERSONAL), when the
    // index is open.
    virtual void tellIndex(std::uint32_t block) = 0;
    // The message opens in the ANSI viewer.
    virtual void viewAnsi() = 0;
    // The default beep, for personal mail.
    virtual void beep() = 0;
    // The colour pane takes the new text and scrolls to its top.
    virtual void reloadColorPane() = 0;
};

} // namespace falvor
