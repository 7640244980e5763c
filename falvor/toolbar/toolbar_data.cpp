#include "falvor/toolbar/toolbar_data.h"

#include "platform/base/little_endian.h"

#include <algorithm>

namespace falvor {
namespace {

constexpr std::size_t CountSize = 2;
constexpr std::size_t RecordSize = 4;

std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return platform::readLittleEndian16(bytes.data() + offset);
}

} // namespace

ToolbarData parseToolbarData(std::span<const std::uint8_t> bytes)
{
    ToolbarData data;
    if (bytes.size() < CountSize) {
        data.truncated = true;
        return data;
    }
    const std::size_t promised = wordAt(bytes, 0);
    const std::size_t present = (bytes.size() - CountSize) / RecordSize;
    const std::size_t count = std::min(promised, present);
    data.truncated = present < promised;
    data.records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t offset = CountSize + RecordSize * i;
        data.records.push_back({wordAt(bytes, offset), wordAt(bytes, offset + 2)});
    }
    return data;
}

} // namespace falvor
