/*
 * Converts the controls' creation records between their byte layout and the ButtonsCreateData and
 * MeterCreateData fields. The toolbox and the toolbar share the five-byte grid header, which
 * writeGrid writes and readGrid reads. Each then adds its own button table. Each reader returns
 * the default record whenever readGrid refuses the bytes.
 */
#include "vamctl/create_data.h"

#include "platform/base/little_endian.h"
#include "vamctl/vamctl.h"

#include <algorithm>

namespace vamctl {
namespace {

constexpr int countOffset = 0;
constexpr int cellWidthOffset = 1;
constexpr int cellHeightOffset = 2;
constexpr int marginXOffset = 3;
constexpr int marginYOffset = 4;
constexpr int toolboxIdsOffset = 5;
// Borders share offset 5 with the toolbox's id table because each layout is a separate record; the
// toolbar's 6-byte entries start after the 4 border bytes, at 9.
constexpr int toolbarBordersOffset = 5;
constexpr int toolbarButtonsOffset = 9;
constexpr int toolbarButtonSize = 6;

void writeGrid(std::vector<std::uint8_t>& bytes, const ButtonsCreateData& data, int maxButtons)
{
    // The count is capped at the record's room, so 130 buttons in a toolbox record store 120; the
    // writers' button loops run to this stored count, which is also never more than
    // data.buttons.size().
    bytes[countOffset] = static_cast<std::uint8_t>(std::min<std::size_t>(data.buttons.size(), maxButtons));
    bytes[cellWidthOffset] = data.cellWidth;
    bytes[cellHeightOffset] = data.cellHeight;
    bytes[marginXOffset] = data.marginX;
    bytes[marginYOffset] = data.marginY;
}

// The grid fields and the count; nullopt when the default record applies.
std::optional<ButtonsCreateData> readGrid(const std::optional<std::vector<std::uint8_t>>& bytes, int size,
                                          int maxButtons, int& count)
{
    // A CellWidth of 0 counts as no record; the size check comes first so that reading that byte
    // stays in range.
    if (!bytes || static_cast<int>(bytes->size()) < size || (*bytes)[cellWidthOffset] == 0)
        return std::nullopt;
    const auto& b = *bytes;
    ButtonsCreateData data;
    data.cellWidth = b[cellWidthOffset];
    data.cellHeight = b[cellHeightOffset];
    data.marginX = b[marginXOffset];
    data.marginY = b[marginYOffset];
    count = std::min<int>(b[countOffset], maxButtons);
    return data;
}

} // namespace

std::optional<MeterCreateData> MeterCreateData::fromBytes(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    if (!bytes || bytes->size() < meterCreateDataSize)
        return std::nullopt;
    const MeterCreateData data{(*bytes)[0], (*bytes)[1]};
    // The bytes are added as signed numbers: {5, 0} gives 5 and is kept, while {0, 0} gives 0 and
    // is refused, and the meter then falls back to its defaults.
    if (static_cast<std::int8_t>(data.filledColor) + static_cast<std::int8_t>(data.emptyColor) == 0)
        return std::nullopt;
    return data;
}

std::vector<std::uint8_t> toolboxBytes(const ButtonsCreateData& data)
{
    std::vector<std::uint8_t> bytes(toolboxCreateDataSize, 0);
    writeGrid(bytes, data, toolboxMaxButtons);
    for (int i = 0; i < bytes[countOffset]; ++i)
        platform::writeLittleEndian16(bytes.data() + toolboxIdsOffset + 2 * i, data.buttons[i].id);
    return bytes;
}

std::vector<std::uint8_t> toolbarBytes(const ButtonsCreateData& data)
{
    std::vector<std::uint8_t> bytes(toolbarCreateDataSize, 0);
    writeGrid(bytes, data, toolbarMaxButtons);
    platform::writeLittleEndian32(bytes.data() + toolbarBordersOffset, data.borders);
    for (int i = 0; i < bytes[countOffset]; ++i) {
        std::uint8_t* entry = bytes.data() + toolbarButtonsOffset + toolbarButtonSize * i;
        platform::writeLittleEndian16(entry, data.buttons[i].id);
        // Positions are stored as their 16-bit two's-complement pattern, so x = -3 is written as
        // 0xFFFD and read back as -3 by the casts in toolbarFromBytes.
        platform::writeLittleEndian16(entry + 2, static_cast<std::uint16_t>(data.buttons[i].x));
        platform::writeLittleEndian16(entry + 4, static_cast<std::uint16_t>(data.buttons[i].y));
    }
    return bytes;
}

ButtonsCreateData toolboxFromBytes(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    int count = 0;
    std::optional<ButtonsCreateData> data = readGrid(bytes, toolboxCreateDataSize, toolboxMaxButtons, count);
    if (!data)
        return {};
    for (int i = 0; i < count; ++i)
        data->buttons.push_back({platform::readLittleEndian16(bytes->data() + toolboxIdsOffset + 2 * i), 0, 0});
    return *data;
}

ButtonsCreateData toolbarFromBytes(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    int count = 0;
    std::optional<ButtonsCreateData> data = readGrid(bytes, toolbarCreateDataSize, toolbarMaxButtons, count);
    if (!data)
        return {};
    data->borders = platform::readLittleEndian32(bytes->data() + toolbarBordersOffset);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* entry = bytes->data() + toolbarButtonsOffset + toolbarButtonSize * i;
        data->buttons.push_back({platform::readLittleEndian16(entry),
                                 static_cast<std::int16_t>(platform::readLittleEndian16(entry + 2)),
                                 static_cast<std::int16_t>(platform::readLittleEndian16(entry + 4))});
    }
    return *data;
}

} // namespace vamctl
