#include "falvor/reader/message_export.h"

#include "falvor/reader/ansi_view_text.h"
#include "platform/base/fd_io.h"
#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace falvor {
namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr mode_t newFileMode = 0644;

// Longer texts run on past the width rather than being cut.
std::string padded(std::string text)
{
    if (text.size() < exportFieldWidth)
        text.append(exportFieldWidth - text.size(), ' ');
    return text;
}

std::string writeFailure(const std::string& path, int error)
{
    return "\"" + path + "\" cannot be written: " + std::strerror(error);
}

} // namespace

std::string exportHeaderBlock(const MessageHeader& header, const ExportFacts& facts, NumberForm form)
{
    const std::string rule = std::string(exportRuleLength, '-') + std::string{lineEnd};
    const std::string number = form == NumberForm::Field ? header.numberField() : header.numberText();
    std::string block = rule;
    block += "Date: " + padded(header.date()) + "Msg # " + number + std::string{lineEnd};
    block += "  To: " + padded(header.to()) + "Conf: (" + std::to_string(header.conference()) + ") "
        + facts.conferenceName + std::string{lineEnd};
    block += "From: " + padded(header.from()) + "Stat: " + (header.isPrivate() ? "Private" : "Public")
        + std::string{lineEnd};
    block += "Subj: " + padded(header.subject()) + "Read: " + (facts.read ? "Yes" : "No") + std::string{lineEnd};
    block += rule;
    return block;
}

std::string exportedMessage(const MessageHeader& header, const ExportFacts& facts, std::string_view text)
{
    return exportHeaderBlock(header, facts, NumberForm::Field) + ansiViewText(text);
}

std::string printedMessage(const MessageHeader& header, const ExportFacts& facts, std::string_view text)
{
    return exportHeaderBlock(header, facts, NumberForm::Trimmed) + std::string{text};
}

platform::Status appendExportFile(const std::string& path, std::string_view message)
{
    const bool existed = platform::fileExists(path);
    platform::FileDescriptor file{
        platform::retryOnInterrupt([&] { return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, newFileMode); })};
    if (!file.valid())
        return platform::Status::failure(writeFailure(path, errno));
    struct stat before { };
    if (::fstat(file.get(), &before) != 0)
        return platform::Status::failure(writeFailure(path, errno));
    const std::string bytes = (existed ? std::string{lineEnd} : std::string{}) + std::string{message};
    if (!platform::writeFully(file.get(), bytes.data(), bytes.size())) {
        const int error = errno;
        // What the file held before stays; the part written goes again.
        const bool restored = ::ftruncate(file.get(), before.st_size) == 0;
        return platform::Status::failure(writeFailure(path, error) + (restored ? "" : " (its end may be incomplete)"));
    }
    if (!file.close())
        return platform::Status::failure(writeFailure(path, errno));
    return platform::Status::success();
}

platform::Status replaceExportFile(const std::string& path, std::string_view message)
{
    return platform::writeFileAtomically(path, message);
}

} // namespace falvor
