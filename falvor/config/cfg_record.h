#pragma once

// The binary configuration record, Falvor.Cfg: one block of 3282 bytes.
// The raw image is the storage; the accessors read and write their fields
// in it, so reserved and unknown bytes go back to the file as they came.

#include "platform/base/log_font.h"
#include "falvor/config/rgb_colour.h"
#include "platform/base/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace falvor {

// x, y, width, height of a window, each a signed 16-bit number.
struct WindowRect {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

enum class SavedWindow { Write, Conference, Index, Read };

// What loading found: only a file that does not exist is Missing.
enum class CfgLoad { Read, Missing, Unreadable };

class CfgRecord {
public:
    static constexpr std::size_t kSize = 3282;
    static constexpr std::string_view kFileName = "Falvor.Cfg";

    // Every byte zero, except the background colour, which is white.
    CfgRecord();

    // Reads up to kSize bytes from `path` over the defaults (a short file
    // fills the record as far as it goes) and moves an old rubber stamp
    // text to its new place. When the file is missing or cannot be read the
    // defaults stay; for an unreadable one `error` (when given) gets the
    // errno value.
    CfgLoad load(const std::string& path, int* error = nullptr);
    // Writes the whole record, replacing the file.
    platform::Status save(const std::string& path) const;

    const std::array<std::uint8_t, kSize>& bytes() const { return bytes_; }

    // Texts are NUL-terminated within their field; setting one cuts it to
    // the field width less one and clears the rest of the field. The custom
    // archiver commands are command lines in UTF-8 of at most
    // commandLength bytes: a longer one loses the characters that do not
    // fit whole.
    static constexpr std::size_t commandLength = 63;
    std::string customPackCommand() const;
    void setCustomPackCommand(std::string_view text);
    std::string customUnpackCommand() const;
    void setCustomUnpackCommand(std::string_view text);
    std::string oldRubberStamp() const;

    platform::LogFont readerFont() const;
    void setReaderFont(const platform::LogFont& font);

    std::uint16_t fileDialogOption() const;
    void setFileDialogOption(std::uint16_t value);

    std::uint16_t archiverMode() const;
    void setArchiverMode(std::uint16_t mode);

    WindowRect windowRect(SavedWindow window) const;
    void setWindowRect(SavedWindow window, const WindowRect& rect);

    RgbColour mainTextColour() const;
    void setMainTextColour(RgbColour colour);
    RgbColour quoteColour() const;
    void setQuoteColour(RgbColour colour);
    RgbColour backgroundColour() const;
    void setBackgroundColour(RgbColour colour);

    std::string quoteHeaderTemplate() const;
    void setQuoteHeaderTemplate(std::string_view text);
    std::string signatureTemplate() const;
    void setSignatureTemplate(std::string_view text);
    std::string rubberStampText() const;
    void setRubberStampText(std::string_view text);

private:
    struct Field {
        std::size_t offset;
        std::size_t width;
    };

    std::string text(Field field) const;
    void setText(Field field, std::string_view text);
    std::uint16_t word(std::size_t offset) const;
    void setWord(std::size_t offset, std::uint16_t value);
    std::uint32_t dword(std::size_t offset) const;
    void setDword(std::size_t offset, std::uint32_t value);
    void moveOldRubberStamp();

    std::array<std::uint8_t, kSize> bytes_{};
};

} // namespace falvor
