#pragma once

// The board's text screens and its information page. Screens are files of
// the work directory, some named by the packet itself: a name from a
// packet opens a file only when it is a plain name found in the work
// directory (without regard to case) and the file found lies there, not
// behind a link to somewhere else.

#include "falvor/packet/control_dat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

enum class BoardScreen { NewFiles, News, SessionLog, Welcome, Goodbye };

struct BoardScreenFile {
    std::string fileName; // as the packet names it; may be empty
    std::string title;    // of the viewer that shows it
};

BoardScreenFile boardScreenFile(BoardScreen screen, const ControlDat& control);

// The path of the file `name` names in the work directory, or nothing.
std::optional<std::string> findScreenFile(const std::string& workDirectory, std::string_view name);
// The same for a path chosen in a file dialog: it must lie in the work
// directory itself.
std::optional<std::string> screenFileInWorkDirectory(const std::string& workDirectory, const std::string& path);

// What the user is told when a screen's file is not in the packet, or
// cannot be read.
std::string missingScreenMessage(const BoardScreenFile& screen);
std::string unreadableScreenMessage(std::string_view fileName);

// One line of the "BBS Information" dialog: its value's control id, its
// label and the value from CONTROL.DAT.
struct BoardInformationField {
    int id;
    std::string_view label;
    std::string value;
};

// The board fields (600-603) first, then the user's account in the order
// the dialog shows them. Lines CONTROL.DAT does not have show empty.
std::vector<BoardInformationField> boardInformation(const ControlDat& control);
inline constexpr std::size_t boardFieldCount = 4;

} // namespace falvor
