#include "falvor/config/cfg_record.h"

#include "platform/base/files.h"
#include "platform/base/little_endian.h"
#include "platform/base/text.h"

#include <algorithm>
#include <cerrno>

namespace falvor {
namespace {

// Where each field lies in the record.
constexpr std::size_t kCustomPack = 2;
constexpr std::size_t kCustomUnpack = 67;
constexpr std::size_t kOldRubberStamp = 132;
constexpr std::size_t kCommandWidth = 65;
constexpr std::size_t kReaderFont = 197;
constexpr std::size_t kFileDialogOption = 247;
constexpr std::size_t kArchiverMode = 323;
constexpr std::size_t kWindowRects = 325; // write, conference, index, read; 8 bytes each
constexpr std::size_t kMainTextColour = 357;
constexpr std::size_t kQuoteColour = 361;
constexpr std::size_t kBackgroundColour = 365;
constexpr std::size_t kQuoteHeader = 369;
constexpr std::size_t kSignature = 625;
constexpr std::size_t kTemplateWidth = 256;
constexpr std::size_t kRubberStamp = 881;
constexpr std::size_t kRubberStampWidth = 2401;

static_assert(kReaderFont + platform::LogFont::kEncodedSize == kFileDialogOption);
static_assert(kWindowRects + 4 * 8 == kMainTextColour);
static_assert(kRubberStamp + kRubberStampWidth == CfgRecord::kSize);

std::size_t rectOffset(SavedWindow window)
{
    return kWindowRects + 8 * static_cast<std::size_t>(window);
}

} // namespace

CfgRecord::CfgRecord()
{
    setBackgroundColour(kWhite);
}

CfgLoad CfgRecord::load(const std::string& path, int* error)
{
    *this = CfgRecord{};
    int failure = 0;
    const auto stored = platform::readFileBytes(path, kSize, &failure);
    if (!stored) {
        if (failure == ENOENT)
            return CfgLoad::Missing;
        if (error)
            *error = failure;
        return CfgLoad::Unreadable;
    }
    std::copy(stored->begin(), stored->end(), bytes_.begin());
    moveOldRubberStamp();
    return CfgLoad::Read;
}

platform::Status CfgRecord::save(const std::string& path) const
{
    return platform::writeFileAtomically(
        path, std::string_view{reinterpret_cast<const char*>(bytes_.data()), bytes_.size()});
}

void CfgRecord::moveOldRubberStamp()
{
    const std::string old = oldRubberStamp();
    if (old.empty())
        return;
    setRubberStampText(old);
    setText({kOldRubberStamp, kCommandWidth}, {});
}

std::string CfgRecord::text(Field field) const
{
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(field.offset);
    const auto end = std::find(begin, begin + static_cast<std::ptrdiff_t>(field.width), 0);
    return std::string{begin, end};
}

void CfgRecord::setText(Field field, std::string_view text)
{
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(field.offset);
    std::fill_n(begin, field.width, 0);
    std::copy_n(text.begin(), std::min(text.size(), field.width - 1), begin);
}

std::uint16_t CfgRecord::word(std::size_t offset) const
{
    return platform::readLittleEndian16(bytes_.data() + offset);
}

void CfgRecord::setWord(std::size_t offset, std::uint16_t value)
{
    platform::writeLittleEndian16(bytes_.data() + offset, value);
}

std::uint32_t CfgRecord::dword(std::size_t offset) const
{
    return platform::readLittleEndian32(bytes_.data() + offset);
}

void CfgRecord::setDword(std::size_t offset, std::uint32_t value)
{
    platform::writeLittleEndian32(bytes_.data() + offset, value);
}

std::string CfgRecord::customPackCommand() const { return text({kCustomPack, kCommandWidth}); }
void CfgRecord::setCustomPackCommand(std::string_view text)
{
    setText({kCustomPack, kCommandWidth}, platform::utf8Prefix(text, commandLength));
}
std::string CfgRecord::customUnpackCommand() const { return text({kCustomUnpack, kCommandWidth}); }
void CfgRecord::setCustomUnpackCommand(std::string_view text)
{
    setText({kCustomUnpack, kCommandWidth}, platform::utf8Prefix(text, commandLength));
}
std::string CfgRecord::oldRubberStamp() const { return text({kOldRubberStamp, kCommandWidth}); }

platform::LogFont CfgRecord::readerFont() const
{
    return platform::LogFont::decode(std::span<const std::uint8_t, platform::LogFont::kEncodedSize>{bytes_.data() + kReaderFont,
                                                                               platform::LogFont::kEncodedSize});
}

void CfgRecord::setReaderFont(const platform::LogFont& font)
{
    const auto encoded = font.encode();
    std::copy(encoded.begin(), encoded.end(), bytes_.begin() + kReaderFont);
}

std::uint16_t CfgRecord::fileDialogOption() const { return word(kFileDialogOption); }
void CfgRecord::setFileDialogOption(std::uint16_t value) { setWord(kFileDialogOption, value); }
std::uint16_t CfgRecord::archiverMode() const { return word(kArchiverMode); }
void CfgRecord::setArchiverMode(std::uint16_t mode) { setWord(kArchiverMode, mode); }

WindowRect CfgRecord::windowRect(SavedWindow window) const
{
    const std::size_t at = rectOffset(window);
    return WindowRect{static_cast<std::int16_t>(word(at)), static_cast<std::int16_t>(word(at + 2)),
                      static_cast<std::int16_t>(word(at + 4)), static_cast<std::int16_t>(word(at + 6))};
}

void CfgRecord::setWindowRect(SavedWindow window, const WindowRect& rect)
{
    const std::size_t at = rectOffset(window);
    setWord(at, static_cast<std::uint16_t>(rect.x));
    setWord(at + 2, static_cast<std::uint16_t>(rect.y));
    setWord(at + 4, static_cast<std::uint16_t>(rect.width));
    setWord(at + 6, static_cast<std::uint16_t>(rect.height));
}

RgbColour CfgRecord::mainTextColour() const { return RgbColour{dword(kMainTextColour)}; }
void CfgRecord::setMainTextColour(RgbColour colour) { setDword(kMainTextColour, colour.value); }
RgbColour CfgRecord::quoteColour() const { return RgbColour{dword(kQuoteColour)}; }
void CfgRecord::setQuoteColour(RgbColour colour) { setDword(kQuoteColour, colour.value); }
RgbColour CfgRecord::backgroundColour() const { return RgbColour{dword(kBackgroundColour)}; }
void CfgRecord::setBackgroundColour(RgbColour colour) { setDword(kBackgroundColour, colour.value); }

std::string CfgRecord::quoteHeaderTemplate() const { return text({kQuoteHeader, kTemplateWidth}); }
void CfgRecord::setQuoteHeaderTemplate(std::string_view text) { setText({kQuoteHeader, kTemplateWidth}, text); }
std::string CfgRecord::signatureTemplate() const { return text({kSignature, kTemplateWidth}); }
void CfgRecord::setSignatureTemplate(std::string_view text) { setText({kSignature, kTemplateWidth}, text); }
std::string CfgRecord::rubberStampText() const { return text({kRubberStamp, kRubberStampWidth}); }
void CfgRecord::setRubberStampText(std::string_view text) { setText({kRubberStamp, kRubberStampWidth}, text); }

} // namespace falvor
