#pragma once

// The frame's "Search..." command: the "Text Search" dialog and, on OK, the
// search of the open packet under a progress dialog. The messages found
// become the SEARCH conference, read like any other.

class QWidget;

namespace falvor {

class TextSearchHost;

void runTextSearch(TextSearchHost& host, QWidget* parent);

} // namespace falvor
