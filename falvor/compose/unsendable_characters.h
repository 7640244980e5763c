#pragma once

// Typed text reaches the packet in its code page; characters the code page
// lacks go out as "?". Before a reply is stored the user is told which
// ones, and may go back and change them.

class QString;
class QWidget;

namespace falvor {

// True when `typed` can be sent as it is, or the user chose to send it
// with "?" in place of the characters named.
bool sendDespiteLostCharacters(QWidget* parent, const QString& typed);

} // namespace falvor
