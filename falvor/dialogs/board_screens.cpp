/*
 * Maps board screens to their files and titles, resolves file names against the work directory and
 * builds the BBS Information rows from CONTROL.DAT. The account rows read the lines after the
 * goodbye screen's line through ControlDat::extended, whose index 0 is line G + 2. A file found by
 * name must resolve to a regular file whose canonical parent is the canonical work directory, so a
 * link pointing elsewhere is refused.
 */
#include "falvor/dialogs/board_screens.h"

#include "platform/base/files.h"

#include <filesystem>

namespace falvor {
namespace {

// Lines of CONTROL.DAT after the goodbye screen's line G: G + 1 is not
// used, G + 2 is the first of the extended lines.
constexpr int firstExtendedLine = 2;

struct AccountField {
    int id;
    std::string_view label;
    int line;        // counted from G
    int bracketLine; // shown after it in parentheses; 0 for none
};

constexpr AccountField accountFields[] = {
    {604, "User Name:", 3, 0},           {605, "City:", 5, 0},
    {606, "Data / Home Phone:", 6, 0},   {607, "Work Phone:", 7, 0},
    {608, "Security Level:", 8, 0},      {609, "Expiration Date:", 9, 0},
    {610, "Last LogOn:", 10, 11},        {611, "Times Logged ON:", 12, 0},
    {612, "Current Conference:", 13, 0}, {617, "KB Downloaded:", 14, 0},
    {618, "Files Downloaded:", 15, 0},   {619, "KB Uploaded:", 16, 0},
    {620, "Files Uploaded:", 17, 0},     {621, "Minutes Per Day:", 18, 0},
    {622, "Minutes Remaining:", 19, 0},  {623, "Min Used This Call:", 20, 0},
    {616, "Maximum KB / Day:", 21, 0},   {615, "KB Left Today:", 22, 0},
    {614, "KB Downlded Today:", 23, 0},  {613, "Date / Time:", 25, 24},
};

const std::string& lineAfterGoodbye(const ControlDat& control, int line)
{
    return control.extended.at(static_cast<std::size_t>(line - firstExtendedLine));
}

bool liesIn(const std::filesystem::path& directory, const std::string& path)
{
    std::error_code error;
    // canonical resolves links and fails on a missing path, so a dangling name or a link out of
    // the directory never passes. Only the immediate parent counts, so files in subfolders are
    // refused.
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_regular_file(file, error))
        return false;
    const std::filesystem::path folder = std::filesystem::canonical(directory, error);
    return !error && file.parent_path() == folder;
}

} // namespace

BoardScreenFile boardScreenFile(BoardScreen screen, const ControlDat& control)
{
    switch (screen) {
    case BoardScreen::NewFiles:
        return {"NewFiles.Dat", "New Files"};
    case BoardScreen::News:
        return {control.newsFile, "News"};
    case BoardScreen::SessionLog:
        return {"Session.Txt", "Session"};
    case BoardScreen::Welcome:
        return {control.welcomeFile, "Welcome"};
    case BoardScreen::Goodbye:
        return {control.goodbyeFile, "Goodbye"};
    }
    // Reached only for a value outside the enum, which gives an empty name and title.
    return {};
}

std::optional<std::string> findScreenFile(const std::string& workDirectory, std::string_view name)
{
    if (!isPlainFileName(name))
        return std::nullopt;
    const std::optional<std::string> path = platform::findFileNoCase(workDirectory, name);
    // A name that is found is still checked with liesIn, so a match that is not a regular file, or
    // a link out of the work directory, gives nothing.
    if (!path || !liesIn(workDirectory, *path))
        return std::nullopt;
    return path;
}

std::optional<std::string> screenFileInWorkDirectory(const std::string& workDirectory, const std::string& path)
{
    if (!liesIn(workDirectory, path))
        return std::nullopt;
    return path;
}

std::string missingScreenMessage(const BoardScreenFile& screen)
{
    if (screen.fileName.empty())
        return "This packet names no " + screen.title + " screen.";
    return "The " + screen.title + " screen \"" + screen.fileName + "\" is not in this packet.";
}

std::string unreadableScreenMessage(std::string_view fileName)
{
    return "The file \"" + std::string{fileName} + "\" cannot be read.";
}

std::vector<BoardInformationField> boardInformation(const ControlDat& control)
{
    std::vector<BoardInformationField> fields{
        {600, "BBS Name:", control.boardName},
        {601, "City:", control.boardCity},
        {602, "Phone:", control.boardPhone},
        {603, "SysOp:", control.sysop},
    };
    for (const AccountField& field : accountFields) {
        std::string value = lineAfterGoodbye(control, field.line);
        if (field.bracketLine != 0)
            value += " (" + lineAfterGoodbye(control, field.bracketLine) + ")";
        fields.push_back({field.id, field.label, std::move(value)});
    }
    return fields;
}

} // namespace falvor
