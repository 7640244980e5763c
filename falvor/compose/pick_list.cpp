#include "falvor/compose/pick_list.h"

#include "falvor/lists/line_file.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace falvor {
namespace {

PickFileState stateOf(LineFileState state)
{
    switch (state) {
    case LineFileState::Read:
        return PickFileState::Read;
    case LineFileState::Missing:
        return PickFileState::Missing;
    case LineFileState::Unreadable:
        return PickFileState::Unreadable;
    }
    return PickFileState::Unreadable;
}

platform::Status unreadable(const std::string& path)
{
    return platform::Status::failure("The pick list " + path + " cannot be read; it is left as it is.");
}

// The order of the sorted list box: letters without regard to case.
bool sortsBefore(const std::string& a, const std::string& b)
{
    return platform::toLowerAscii(a) < platform::toLowerAscii(b);
}

} // namespace

std::string_view pickListFileName(PickListKind kind)
{
    switch (kind) {
    case PickListKind::TagLines:
        return "Taglines.Orv";
    case PickListKind::WhoTo:
        return "WhoTo.Orv";
    case PickListKind::Subjects:
        return "Subject.Orv";
    }
    return {};
}

std::string_view pickListTitle(PickListKind kind)
{
    switch (kind) {
    case PickListKind::TagLines:
        return "Taglines";
    case PickListKind::WhoTo:
        return "To Picklist";
    case PickListKind::Subjects:
        return "Subject Picklist";
    }
    return {};
}

std::string pickListPath(const std::string& programDirectory, PickListKind kind)
{
    return lineFilePath(programDirectory, pickListFileName(kind));
}

PickFileLines readPickList(const std::string& programDirectory, PickListKind kind)
{
    LineFile file = readLineFile(pickListPath(programDirectory, kind), pickEntryReadLimit);
    return {std::move(file.lines), stateOf(file.state)};
}

platform::Status appendPickEntry(const std::string& programDirectory, PickListKind kind, std::string_view text)
{
    const std::string entry = platform::trimSpaces(text);
    if (entry.empty())
        return platform::Status::success();
    const std::string path = pickListPath(programDirectory, kind);
    // The whole file is written anew, so a failed write keeps the old one;
    // its bytes are kept as they are, however long its lines.
    int error = 0;
    std::optional<std::string> bytes = platform::readFileBytes(path, SIZE_MAX, &error);
    if (!bytes) {
        if (error != ENOENT && error != ENOTDIR)
            return unreadable(path);
        bytes.emplace();
    }
    // A last line without its line end gets one; after a bare CR only the
    // LF is missing.
    if (!bytes->empty() && bytes->back() != '\n')
        *bytes += bytes->back() == '\r' ? "\n" : "\r\n";
    *bytes += entry + "\r\n";
    return platform::writeFileAtomically(path, *bytes);
}

PickList PickList::load(const std::string& programDirectory, PickListKind kind)
{
    PickFileLines file = readPickList(programDirectory, kind);
    PickList list;
    list.directory_ = programDirectory;
    list.kind_ = kind;
    list.state_ = file.state;
    list.entries_ = std::move(file.lines);
    std::stable_sort(list.entries_.begin(), list.entries_.end(), sortsBefore);
    return list;
}

std::size_t PickList::add(std::string entry)
{
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, sortsBefore);
    return static_cast<std::size_t>(entries_.insert(at, std::move(entry)) - entries_.begin());
}

void PickList::remove(std::size_t position)
{
    if (position < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
}

std::size_t PickList::replace(std::size_t position, std::string entry)
{
    remove(position);
    return add(std::move(entry));
}

platform::Status PickList::save() const
{
    const std::string path = pickListPath(directory_, kind_);
    if (state_ == PickFileState::Unreadable)
        return unreadable(path);
    return writeLineFile(path, entries_);
}

} // namespace falvor
