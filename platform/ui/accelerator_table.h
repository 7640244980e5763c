#pragma once

// Accelerator tables as data: which key press stands for which command.
// Two kinds of entry, as keyboards deliver them: a typed character
// (case-sensitive, "a" and "A" differ; only without Ctrl or Alt), and a
// key with an exact set of modifiers (F1, Ctrl+O, Ctrl+Right, the numeric
// pad's plus). Plain data, no toolkit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Key : std::uint8_t {
    None,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert, Delete, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    Space, Enter, Escape, Tab, Backspace,
    PadPlus, PadMinus,
    Equal, Minus,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

// The letter key of 'a'..'z' or 'A'..'Z'.
Key letterKey(char letter);

enum Modifier : std::uint8_t {
    NoModifier = 0,
    Shift = 1,
    Ctrl = 2,
    Alt = 4,
};

// One key press as the accelerator filter sees it.
struct KeyPress {
    Key key = Key::None;
    std::uint8_t modifiers = NoModifier;
    char32_t character = 0; // the typed character, 0 when none
};

struct Accelerator {
    Key key = Key::None;          // Key::None: a character entry
    std::uint8_t modifiers = NoModifier;
    char32_t character = 0;
    int command = 0;

    static Accelerator onKey(Key key, int command, std::uint8_t modifiers = NoModifier)
    {
        return {key, modifiers, 0, command};
    }
    static Accelerator onCharacter(char32_t character, int command) { return {Key::None, NoModifier, character, command}; }
};

class AcceleratorTable {
public:
    AcceleratorTable() = default;
    AcceleratorTable(std::string name, std::vector<Accelerator> entries);

    const std::string& name() const { return name_; }
    const std::vector<Accelerator>& entries() const { return entries_; }

    // Key entries are tried first, then the typed character, as a key
    // press becomes a character only when no key entry took it.
    std::optional<int> translate(const KeyPress& press) const;

    // A copy of this table under another name, with entries added or
    // removed: the tables of the program are variations of each other.
    AcceleratorTable derived(std::string name, const std::vector<Accelerator>& added,
                             const std::vector<Accelerator>& removed = {}) const;

private:
    std::string name_;
    std::vector<Accelerator> entries_;
};

} // namespace platform
