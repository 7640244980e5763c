#pragma once

// The three pick lists: strings kept for addressing and signing replies.
// Each is a plain text file in the program directory, one entry per CR LF
// line, no header, no escaping; a missing file is an empty list. Entries are
// bytes (code page 437) as the files hold them.
//
// Saving never loses the old file: the new one is written beside it and
// renamed over it, and a list kept elsewhere through a symbolic link is
// written where the link leads. A file that exists but cannot be read is
// never written over.

#include "platform/base/status.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace falvor {

enum class PickListKind { TagLines, WhoTo, Subjects };

inline constexpr std::size_t pickEntryReadLimit = 255;  // characters a reader takes of a line
inline constexpr std::size_t pickEntryInputLimit = 254; // characters "Add / Edit Name" gives back
inline constexpr std::string_view pickListEditorCaption = "Edit Pick List";
inline constexpr std::string_view nothingToDeleteText = "There is nothing selected to delete...";
inline constexpr std::string_view nothingToEditText = "There is nothing selected to edit...";

// "Taglines.Orv", "WhoTo.Orv", "Subject.Orv".
std::string_view pickListFileName(PickListKind kind);
// The editor's caption once the file is read: "Taglines", "To Picklist",
// "Subject Picklist".
std::string_view pickListTitle(PickListKind kind);
// The list's file: an existing file of that name in any case, else the name
// as written above.
std::string pickListPath(const std::string& programDirectory, PickListKind kind);

enum class PickFileState { Read, Missing, Unreadable };

struct PickFileLines {
    std::vector<std::string> lines; // in file order, each cut to 255 characters
    PickFileState state = PickFileState::Missing;
};

// The lines of a list's file; none when it is missing or cannot be read.
PickFileLines readPickList(const std::string& programDirectory, PickListKind kind);

// Adds `text`, trimmed of blanks, as a new last line (the file is created
// when missing). A last line without its line end (or with its CR alone)
// gets one first; nothing else of the file changes. An empty text adds
// nothing. Fails, changing nothing, when the file exists but cannot be read
// or cannot be written.
platform::Status appendPickEntry(const std::string& programDirectory, PickListKind kind, std::string_view text);

// A list as its editor shows it: sorted without regard to case (the sorted
// list box), changed in memory, written whole on `save`.
class PickList {
public:
    static PickList load(const std::string& programDirectory, PickListKind kind);

    PickListKind kind() const { return kind_; }
    // The file was read: the editor shows the list's title as its caption.
    bool wasRead() const { return state_ == PickFileState::Read; }
    const std::vector<std::string>& entries() const { return entries_; }

    // Inserts in sorted place (after equal entries); answers the position.
    std::size_t add(std::string entry);
    // Positions outside the list are ignored.
    void remove(std::size_t position);
    // Removes the entry and adds the new text; answers its position.
    std::size_t replace(std::size_t position, std::string entry);

    // Writes every entry, sorted, one CR LF line each; creates the file when
    // missing. Refused, the file untouched, when it existed but could not
    // be read at loading.
    platform::Status save() const;

private:
    std::string directory_;
    PickListKind kind_ = PickListKind::TagLines;
    PickFileState state_ = PickFileState::Missing;
    std::vector<std::string> entries_;
};

} // namespace falvor
