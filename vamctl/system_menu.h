#pragma once

// The system menu of a control with a caption, as a list of items that
// is changed by position, the way a control trims the standard menu down
// to the commands it supports.

#include <cstdint>
#include <string>
#include <vector>

namespace vamctl {

// System commands (WM_SYSCOMMAND wParam).
inline constexpr std::uint32_t SC_SIZE = 0xF000;
inline constexpr std::uint32_t SC_MOVE = 0xF010;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;
inline constexpr std::uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uint32_t SC_CLOSE = 0xF060;
inline constexpr std::uint32_t SC_TASKLIST = 0xF130;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;

struct SystemMenuItem {
    std::string text;           // empty for a separator
    std::uint32_t command = 0;  // 0 for a separator
};

class SystemMenu {
public:
    // The nine items every captioned window starts with: Restore, Move,
    // Size, Minimize, Maximize, a separator, Close, a separator, Switch To.
    static SystemMenu standard();

    const std::vector<SystemMenuItem>& items() const { return items_; }
    // Both do nothing for a position outside the menu.
    void replace(int position, std::string text, std::uint32_t command);
    void remove(int position);
    // -1 when no item has the command.
    int positionOf(std::uint32_t command) const;
    void removeCommand(std::uint32_t command) { remove(positionOf(command)); }

private:
    std::vector<SystemMenuItem> items_;
};

} // namespace vamctl
