#pragma once

// How replies and new messages start: the reader's Reply and Edit, "Enter
// new..." of the frame and of an empty conference, and Steal tag line.
// Each runs its dialog, prepares the shared text buffer and opens a write
// window through the host.

#include "falvor/reader/read_window_host.h"

#include <cstddef>
#include <string>
#include <string_view>

class QWidget;

namespace falvor {

class WriteWindowHost;

// Reply (505) on an ordinary message: the header dialog on the envelope the
// reader filled, the quote, the window. Cancelling the dialog does nothing.
void replyToMessage(WriteWindowHost& host, QWidget* parent, const ShownMessage& message);

// Reply on a reply, or Edit (519): the stored reply is killed and its text
// opens in a new window that stores it again without signature and tear
// line. Nothing opens when the reply cannot be marked.
void editStoredReply(WriteWindowHost& host, QWidget* parent, const ShownMessage& reply);

// "Enter new...": the new-message dialog on a cleared envelope with the
// conference at `preselected` chosen; on OK a window on the chosen
// conference. The envelope the reader filled is put back afterwards.
void enterNewMessage(WriteWindowHost& host, QWidget* parent, std::size_t preselected);

// Steal tag line (517): offers the message's tag line for the tag line list.
void offerStolenTagLine(QWidget* parent, std::string_view messageText, const std::string& programDirectory);

} // namespace falvor
