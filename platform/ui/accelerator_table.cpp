#include "platform/ui/accelerator_table.h"

#include <algorithm>

namespace platform {

Key letterKey(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return Key::None;
    return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A'));
}

AcceleratorTable::AcceleratorTable(std::string name, std::vector<Accelerator> entries)
    : name_{std::move(name)}
    , entries_{std::move(entries)}
{
}

std::optional<int> AcceleratorTable::translate(const KeyPress& press) const
{
    if (press.key != Key::None) {
        for (const Accelerator& entry : entries_) {
            if (entry.key == press.key && entry.modifiers == press.modifiers)
                return entry.command;
        }
    }
    // Ctrl and Alt combinations type no character of their own.
    if (press.character != 0 && (press.modifiers & (Ctrl | Alt)) == 0) {
        for (const Accelerator& entry : entries_) {
            if (entry.key == Key::None && entry.character == press.character)
                return entry.command;
        }
    }
    return std::nullopt;
}

AcceleratorTable AcceleratorTable::derived(std::string name, const std::vector<Accelerator>& added,
                                           const std::vector<Accelerator>& removed) const
{
    auto same = [](const Accelerator& a, const Accelerator& b) {
        return a.key == b.key && a.modifiers == b.modifiers && a.character == b.character && a.command == b.command;
    };
    std::vector<Accelerator> entries;
    for (const Accelerator& entry : entries_) {
        if (std::none_of(removed.begin(), removed.end(), [&](const Accelerator& r) { return same(r, entry); }))
            entries.push_back(entry);
    }
    entries.insert(entries.end(), added.begin(), added.end());
    return AcceleratorTable{std::move(name), std::move(entries)};
}

} // namespace platform
