#include "tools/qwkgen/sample_packet.h"

#include "platform/base/locations.h"

#include <filesystem>

namespace qwkgen {

BoardDescription sampleBoard()
{
    BoardDescription board;
    board.name = "The Falvor Lighthouse BBS";
    board.city = "Gull Harbor, ME";
    board.phone = "207-555-0143";
    board.sysop = "Nell Hawthorne";
    board.serial = "20143";
    board.bbsid = "LIGHTHSE";
    board.packetDateTime = "05-14-1996,21:42:10";
    board.userName = "GUEST USER";
    board.conferences = {
        {0, "Main Board"}, {1, "Keeper's Log"}, {2, "Tech Talk"}, {3, "Tide Pool"},
        {4, "Offline Mail"}, {5, "ANSI Gallery"}, {6, "Swap Shop"},
    };
    board.welcomeFile = "WELCOME";
    board.newsFile = "NEWS";
    board.goodbyeFile = "GOODBYE";
    board.extended = {
        "GUEST USER",   // user name
        "GUEST",        // first name
        "Gull Harbor, ME",
        "207-555-0188", // data phone
        "207-555-0119", // home phone
        "20",           // security level
        "12-31-99",     // expiration date
        "05-12-96",     // last logon date
        "19:05",        // last logon time
        "37",           // logons
        "4",            // current conference
        "1210",         // KB downloaded
        "42",           // files downloaded
        "318",          // KB uploaded
        "6",            // files uploaded
        "90",           // minutes per day
        "71",           // minutes remaining
        "19",           // minutes used this call
        "2048",         // KB per day
        "1930",         // KB left today
        "118",          // KB downloaded today
        "21:42",        // board time
        "05-14-96",     // board date
        "Falvor Lighthouse - keeping the lamp lit",
    };
    return board;
}

platform::Status writeSamplePacket(const std::string& directory)
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const BoardDescription board = sampleBoard();
    PacketWriter writer{directory, {.indexes = true, .userName = board.userName}};
    for (const PacketMessage& message : sampleMessages())
        writer.addMessage(message);
    for (const auto& [name, content] : sampleFiles())
        writer.addFile(name, content);
    return writer.finish(board);
}

} // namespace qwkgen
