#include "falvor/speller/personal_words.h"

#include "falvor/speller/dictionary_line.h"
#include "platform/base/files.h"
#include "platform/base/little_endian.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace falvor {
namespace {

constexpr std::size_t kLengthField = 2;

platform::Status writeFailure(const std::string& path)
{
    return platform::Status::failure("Could not write " + path + ": " + std::strerror(errno));
}

// The words a check adds are letters and apostrophes, shorter than 256
// characters: every length field's second byte is 0 and no word holds a 0.
// A 0 after the unreadable rest's own length field is therefore a later
// record's, and the rest is damage rather than one torn last record.
bool holdsLaterRecord(std::string_view rest)
{
    return rest.size() > kLengthField && rest.find('\0', kLengthField) != std::string_view::npos;
}

} // namespace

std::optional<PersonalWords> PersonalWords::open(const std::string& path)
{
    PersonalWords list{path};
    int error = 0;
    std::optional<std::string> bytes = platform::readFileBytes(path, SIZE_MAX, &error);
    if (!bytes) {
        if (error != ENOENT)
            return std::nullopt;
        const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (created < 0)
            return std::nullopt;
        ::close(created);
        return list;
    }
    std::size_t at = 0;
    while (bytes->size() - at >= kLengthField) {
        const std::size_t length = platform::readLittleEndian16(bytes->data() + at);
        if (bytes->size() - at - kLengthField < length)
            break;
        list.words_.emplace_back(bytes->substr(at + kLengthField, length));
        at += kLengthField + length;
    }
    list.wholeRecordsEnd_ = at;
    list.fileSize_ = bytes->size();
    list.damagedInside_ = holdsLaterRecord(std::string_view{*bytes}.substr(at));
    return list;
}

bool PersonalWords::contains(std::string_view word) const
{
    for (const std::string& entry : words_) {
        if (compareNoCase(entry, word) == 0)
            return true;
    }
    return false;
}

platform::Status PersonalWords::add(std::string_view word)
{
    if (word.size() > std::numeric_limits<std::uint16_t>::max())
        return platform::Status::failure("The word is too long for the personal word list.");
    if (damagedInside_)
        return platform::Status::failure("The personal word list " + path_ + " is damaged; \"" + std::string{word}
                                         + "\" was not added, so that the words stored after the damage are kept.");
    const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return writeFailure(path_);
    std::string record(kLengthField, '\0');
    platform::writeLittleEndian16(record.data(), static_cast<std::uint16_t>(word.size()));
    record += word;
    const bool cutTornRecord = fileSize_ != wholeRecordsEnd_;
    const bool written = (!cutTornRecord || ::ftruncate(file, static_cast<off_t>(wholeRecordsEnd_)) == 0)
                         && ::pwrite(file, record.data(), record.size(), static_cast<off_t>(wholeRecordsEnd_))
                                == static_cast<ssize_t>(record.size());
    const int writeError = errno;
    ::close(file);
    if (!written) {
        fileSize_ = wholeRecordsEnd_ + record.size(); // whatever got written is cut off next time
        errno = writeError;
        return writeFailure(path_);
    }
    words_.emplace_back(word);
    wholeRecordsEnd_ += record.size();
    fileSize_ = wholeRecordsEnd_;
    return platform::Status::success();
}

} // namespace falvor
