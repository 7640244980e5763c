#include "platform/base/log_font.h"

#include "platform/base/little_endian.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kFirstByteField = 10; // after the five 16-bit numbers
constexpr std::size_t kFaceOffset = 18;

std::int16_t readInt16(std::span<const std::uint8_t, LogFont::kEncodedSize> bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(readLittleEndian16(bytes.data() + offset));
}

void writeInt16(std::array<std::uint8_t, LogFont::kEncodedSize>& bytes, std::size_t offset, std::int16_t value)
{
    writeLittleEndian16(bytes.data() + offset, static_cast<std::uint16_t>(value));
}

// The numeric fields in their stored order.
constexpr std::int16_t LogFont::*kWords[] = {
    &LogFont::height, &LogFont::width, &LogFont::escapement, &LogFont::orientation, &LogFont::weight,
};
constexpr std::uint8_t LogFont::*kBytes[] = {
    &LogFont::italic,       &LogFont::underline,     &LogFont::strikeOut, &LogFont::charSet,
    &LogFont::outPrecision, &LogFont::clipPrecision, &LogFont::quality,   &LogFont::pitchAndFamily,
};
static_assert(std::size(kWords) * 2 == kFirstByteField);
static_assert(kFirstByteField + std::size(kBytes) == kFaceOffset);
static_assert(kFaceOffset + LogFont::kFaceSize == LogFont::kEncodedSize);

} // namespace

LogFont LogFont::decode(std::span<const std::uint8_t, kEncodedSize> bytes)
{
    LogFont font;
    for (std::size_t i = 0; i < std::size(kWords); ++i)
        font.*kWords[i] = readInt16(bytes, 2 * i);
    for (std::size_t i = 0; i < std::size(kBytes); ++i)
        font.*kBytes[i] = bytes[kFirstByteField + i];
    std::memcpy(font.faceName.data(), bytes.data() + kFaceOffset, kFaceSize);
    return font;
}

std::array<std::uint8_t, LogFont::kEncodedSize> LogFont::encode() const
{
    std::array<std::uint8_t, kEncodedSize> bytes{};
    for (std::size_t i = 0; i < std::size(kWords); ++i)
        writeInt16(bytes, 2 * i, this->*kWords[i]);
    for (std::size_t i = 0; i < std::size(kBytes); ++i)
        bytes[kFirstByteField + i] = this->*kBytes[i];
    std::memcpy(bytes.data() + kFaceOffset, faceName.data(), kFaceSize);
    return bytes;
}

std::string LogFont::face() const
{
    const auto end = std::find(faceName.begin(), faceName.end(), '\0');
    return std::string{faceName.begin(), end};
}

void LogFont::setFace(std::string_view name)
{
    faceName.fill('\0');
    const auto length = std::min(name.size(), kFaceSize - 1);
    std::copy_n(name.begin(), length, faceName.begin());
}

int LogFont::characterHeight() const
{
    return std::abs(static_cast<int>(height));
}

int LogFont::characterWidth() const
{
    return width == 0 ? characterHeight() : std::abs(static_cast<int>(width));
}

} // namespace platform
