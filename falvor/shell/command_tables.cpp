#include "falvor/shell/command_tables.h"

#include <array>

namespace falvor {
namespace {

using platform::Accelerator;
using platform::AcceleratorTable;
using platform::CommandRange;
using platform::CommandState;
using platform::Key;
using platform::MenuEntry;
using platform::Modifier;

Accelerator key(Key k, int command, std::uint8_t modifiers = platform::NoModifier)
{
    return Accelerator::onKey(k, command, modifiers);
}

Accelerator character(char32_t c, int command)
{
    return Accelerator::onCharacter(c, command);
}

// Both cases of a letter lead to the same command.
void letter(std::vector<Accelerator>& entries, char lower, int command)
{
    entries.push_back(character(static_cast<char32_t>(lower), command));
    entries.push_back(character(static_cast<char32_t>(lower - 'a' + 'A'), command));
}

AcceleratorTable frameTable()
{
    return {"FalvorCOmmands",
            {
                key(Key::X, 24340, Modifier::Alt),
                key(Key::F10, 1),
                key(Key::O, 102, Modifier::Ctrl),
                key(Key::R, 505, Modifier::Ctrl),
                key(Key::C, 103, Modifier::Ctrl),
                key(Key::N, 502, Modifier::Ctrl),
                key(Key::S, 517, Modifier::Ctrl),
                key(Key::Q, 518, Modifier::Ctrl),
                key(Key::T, 509, Modifier::Ctrl),
                key(Key::E, 504, Modifier::Ctrl),
                key(Key::F, 508, Modifier::Ctrl),
                key(Key::P, 503, Modifier::Ctrl),
                key(Key::S, 580, Modifier::Alt),
                key(Key::L, 501, Modifier::Ctrl),
                key(Key::F1, 901),
                key(Key::Insert, 295),
            }};
}

AcceleratorTable readTable()
{
    std::vector<Accelerator> entries{
        key(Key::Space, 502),
        key(Key::Enter, 502),
        key(Key::Right, 502),
        key(Key::PadPlus, 502),
        character(U'+', 502),
        key(Key::Left, 503),
        key(Key::PadMinus, 503),
        character(U'-', 503),
        key(Key::Home, 530),
        key(Key::End, 531),
        key(Key::Right, 525, Modifier::Ctrl),
        key(Key::Equal, 525, Modifier::Ctrl),
        key(Key::Left, 526, Modifier::Ctrl),
        key(Key::Minus, 526, Modifier::Ctrl),
        key(Key::PageUp, 585),
        key(Key::PageDown, 586),
        key(Key::Down, 590),
        key(Key::Up, 591),
        key(Key::F1, 550),
        key(Key::F10, 1),
        key(Key::Insert, 295),
    };
    letter(entries, 'g', 503);
    letter(entries, 'a', 510);
    letter(entries, 'r', 505);
    letter(entries, 'e', 504);
    letter(entries, 'i', 501);
    letter(entries, 'j', 301);
    letter(entries, 's', 702);
    letter(entries, 'p', 105);
    letter(entries, 't', 517);
    return {"AccRead", std::move(entries)};
}

AcceleratorTable writeTable()
{
    return {"ACCWrite",
            {
                key(Key::F10, 580),
                key(Key::S, 580, Modifier::Alt),
                key(Key::F1, 599),
                key(Key::N, 581, Modifier::Alt),
                key(Key::D, 582, Modifier::Alt),
                key(Key::Y, 583, Modifier::Alt),
                key(Key::U, 584, Modifier::Alt),
                key(Key::A, 585, Modifier::Alt),
                key(Key::V, 586, Modifier::Alt),
                key(Key::U, 535, Modifier::Ctrl),
                key(Key::Y, 550, Modifier::Ctrl),
                key(Key::Insert, 295),
            }};
}

AcceleratorTable ansiTable()
{
    return {"AnsiCOmmands",
            {
                key(Key::PageUp, 585),
                key(Key::PageDown, 586),
                key(Key::Up, 587),
                key(Key::Down, 588),
                key(Key::Escape, 589),
            }};
}

// The packet's screens and attachments are switched by the frame from what
// the packet holds, so the states below leave 401-406 and 511 out except
// where every one of them goes off.
const std::array<CommandState, 7>& states()
{
    static const std::array<CommandState, 7> table{
        // no packet
        CommandState{"FalvorCOmmands",
                     {},
                     {{501, 510}, {517, 521}, 523, 530, 531, 535, 585, 586, 702, 780, 103, 105, 301, 304, 305,
                      {401, 407}, {24320, 24324}}},
        // conference list
        CommandState{"ListCOmmands",
                     {103, 304, 305, 407, 504, 506},
                     {105, 301, {501, 503}, 505, {507, 510}, {517, 521}, 523, 530, 531, 535, 585, 586, 702, 780,
                      {24320, 24324}}},
        // index
        CommandState{"ListCOmmands",
                     {103, 407, 504, 506},
                     {105, 301, 304, 305, {501, 503}, 505, {507, 510}, {517, 521}, 523, 530, 531, 535, 585, 586, 702,
                      780, {24320, 24324}}},
        // read
        CommandState{"AccRead",
                     {103, 105, 301, 407, {501, 510}, 517, 530, 531, 585, 586, 702, 24321},
                     {304, 305, {518, 521}, 523, 535, 780, 24320, {24322, 24324}}},
        // read replies
        CommandState{"AccReadRep",
                     {103, 105, 301, 407, {501, 510}, 517, 519, 520, 530, 531, 585, 586, 24321},
                     {304, 305, 518, 521, 523, 535, 702, 780, 24320, {24322, 24324}}},
        // write
        CommandState{"ACCWrite",
                     {103, 407, 504, 506, 518, 521, 523, 535, 780, {24320, 24324}},
                     {105, 301, 304, 305, {501, 503}, 505, {507, 510}, 517, 519, 520, 530, 531, 585, 586, 702}},
        // ANSI
        CommandState{"AnsiCOmmands", {585, 586}, {}},
    };
    return table;
}

} // namespace

std::vector<MenuEntry> qwkMenu()
{
    using E = MenuEntry;
    return {
        E::popup("&File",
                 {E::item("&Open...\tCtrl+O", 102), E::item("&Close...\tCtrl+C", 103), E::item("Sa&ve replies", 104),
                  E::separator(), E::item("&Print...\tP", 105), E::item("P&rinter setup...", 107), E::separator(),
                  E::item("&Quick exit", 24341), E::item("E&xit\tAlt+X", 24340)}),
        E::popup("&Edit", {E::item("Cu&t", 24320), E::item("&Copy", 24321), E::item("&Paste", 24322),
                           E::item("&Delete", 24323), E::item("C&lear", 24324)}),
        E::popup("&Conference", {E::item("&Select...", 301), E::item("&Next", 509), E::item("&Previous", 508),
                                 E::separator(), E::item("&Add a conference...", 304),
                                 E::item("&Drop a conference...", 305)}),
        E::popup("&Packet", {E::item("New &Files", 401), E::item("&Bulletins", 402), E::item("&News", 403),
                             E::item("&View session", 404), E::item("&Welcome screen", 405),
                             E::item("&Closing screen", 406), E::separator(), E::item("Board &statistics", 407)}),
        E::popup("&Message",
                 {E::item("&List...\tI", 501), E::item("&Next\t+ or Space", 502), E::item("&Previous\t-- or G", 503),
                  E::item("&First\tHome", 530), E::item("L&ast\tEnd", 531), E::separator(),
                  E::item("&Enter new...\tE", 504),
                  E::popup("&Reply", {E::item("&Reply...\tR", 505), E::item("&Quote", 518),
                                      E::item("&Edit reply", 519), E::item("&Delete reply", 520),
                                      E::item("&Rubber stamp", 535), E::item("&Import text...", 523),
                                      E::item("&Spell check", 521)}),
                  E::item("Steal &tag line...\tT", 517), E::separator(), E::item("&Search...", 506),
                  E::item("E&xport...", 507), E::item("File Attac&hments", 511), E::item("&View ANSI", 510)}),
        E::popup("F&olders", {E::item("&View and maintain...", 701), E::item("&Add current message...\tS", 702)}),
        E::popup("&Options", {E::item("&Path configuration...", 601), E::item("&User options...", 602),
                              E::item("&Reply options...", 609), E::item("F&ont...", 605),
                              E::item("&Define window positions", 607), E::separator(),
                              E::item("&Edit tag lines...", 603), E::item("Edit &to pick list...", 604),
                              E::item("Edit &subject pick list...", 606), E::item("Edit t&wit lists", 608)}),
        E::popup("&Window", {E::item("&Cascade", 24337), E::item("&Tile", 24336), E::item("&Arrange icons", 24335),
                             E::item("C&lose all", 24338)}),
        E::popup("&Help", {E::item("&Index\tF1", 901), E::item("&Keyboard", 902), E::item("&Using help", 905),
                           E::separator(), E::item("&About...", 999)}),
    };
}

std::vector<AcceleratorTable> acceleratorTables()
{
    const AcceleratorTable frame = frameTable();
    const AcceleratorTable read = readTable();
    return {
        frame,
        frame.derived("ListCOmmands", {character(U'a', 304), character(U'A', 304)}),
        read,
        read.derived("AccReadRep", {key(Key::Delete, 520)},
                     {key(Key::PadMinus, 503), key(Key::Left, 526, Modifier::Ctrl),
                      key(Key::Minus, 526, Modifier::Ctrl)}),
        writeTable(),
        ansiTable(),
    };
}

const CommandState& commandState(FrameState state)
{
    return states()[static_cast<std::size_t>(state)];
}

} // namespace falvor
