#include "falvor/lists/attachment_list.h"

#include "falvor/lists/line_file.h"
#include "falvor/packet/control_dat.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "platform/base/text.h"

#include <algorithm>
#include <array>

namespace falvor {
namespace {

constexpr std::string_view listFileName = "ATTACHED.LST";
constexpr std::size_t lineLimit = 255;
constexpr std::size_t nameLimit = 12; // DOS 8.3 names
constexpr std::size_t fieldCount = 4;

template <typename Integer> Integer numberOf(std::string_view field)
{
    return static_cast<Integer>(platform::parseDecimal(platform::trimSpaces(field)));
}

// The first four fields; a run of commas is one separator.
std::optional<std::array<std::string_view, fieldCount>> splitFields(std::string_view line)
{
    std::array<std::string_view, fieldCount> fields;
    for (auto& field : fields) {
        const auto start = line.find_first_not_of(',');
        if (start == std::string_view::npos)
            return std::nullopt;
        line.remove_prefix(start);
        const auto end = line.find(',');
        field = line.substr(0, end);
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    }
    return fields;
}

std::string copyFailure(const Attachment& attachment, platform::CopyResult result, std::string_view target)
{
    const std::string name = attachment.shownName;
    switch (result) {
    case platform::CopyResult::SourceUnreadable:
        return name + ": the packet's file " + attachment.storedName + " cannot be read.";
    case platform::CopyResult::TargetExists:
        return name + ": a file of that name is already in " + std::string{target} + "; it was left as it was.";
    case platform::CopyResult::WriteShort:
        return name + ": the copy could not be written whole.";
    default:
        return "There was an error in your destination path.\n" + name + " cannot be created in " + std::string{target}
        + ".";
    }
}

} // namespace

bool isAttachmentName(std::string_view name)
{
    return name.size() <= nameLimit && isPlainFileName(name) && std::ranges::none_of(name, [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

std::optional<Attachment> parseAttachmentLine(std::string_view line)
{
    const auto fields = splitFields(line);
    if (!fields)
        return std::nullopt;
    Attachment attachment{numberOf<std::int16_t>((*fields)[0]), numberOf<std::int32_t>((*fields)[1]),
                          platform::trimSpaces((*fields)[2]), platform::trimSpaces((*fields)[3])};
    if (!isAttachmentName(attachment.storedName) || !isAttachmentName(attachment.shownName))
        return std::nullopt;
    return attachment;
}

std::optional<std::vector<Attachment>> readAttachmentList(const std::string& workDirectory)
{
    const LineFile file = readLineFile(lineFilePath(workDirectory, listFileName), lineLimit);
    if (file.state != LineFileState::Read)
        return std::nullopt;
    std::vector<Attachment> attachments;
    for (const auto& line : file.lines)
        if (auto attachment = parseAttachmentLine(line))
            attachments.push_back(std::move(*attachment));
    return attachments;
}

platform::Status copyAttachments(const std::string& workDirectory, const std::vector<Attachment>& attachments,
                                 std::string_view targetDirectory)
{
    const std::string target = platform::withoutTrailingSeparator(targetDirectory);
    if (target.empty())
        return platform::Status::failure("There was an error in your destination path.\nNo target path is given.");
    for (const auto& attachment : attachments) {
        const std::string source = platform::findFileNoCase(workDirectory, attachment.storedName)
                                       .value_or(platform::joinPath(workDirectory, attachment.storedName));
        const auto result = platform::copyToNewFile(source, platform::joinPath(target, attachment.shownName));
        if (result != platform::CopyResult::Copied)
            return platform::Status::failure(copyFailure(attachment, result, target));
    }
    return platform::Status::success();
}

} // namespace falvor
