// The text files of the sample packet: the board's screens in ANSI colour,
// a bulletin, the new files list, the session log and two attachments.

#include "tools/qwkgen/sample_packet.h"

namespace qwkgen {
namespace {

const std::string esc = "\x1B[";

std::string dosText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string welcomeScreen()
{
    return dosText({
        esc + "0m" + esc + "2J",
        esc + "1;33m" + "        \xC9" + std::string(46, '\xCD') + "\xBB",
        esc + "1;33m" + "        \xBA" + esc + "1;37m" + "       The Falvor Lighthouse BBS            " + esc + "1;33m" + "  \xBA",
        esc + "1;33m" + "        \xBA" + esc + "0;36m" + "    Gull Harbor, Maine  -  207-555-0143     " + esc + "1;33m" + "  \xBA",
        esc + "1;33m" + "        \xC8" + std::string(46, '\xCD') + "\xBC",
        "",
        esc + "0;37m" + "   Welcome back, " + esc + "1;32m" + "GUEST USER" + esc + "0;37m" + "! This is call number 37.",
        "   Your mail is packed and waiting. Sysop: Nell Hawthorne.",
        "",
        esc + "1;34m" + "   ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~" + esc + "0m",
    });
}

std::string newsScreen()
{
    return dosText({
        esc + "1;36m" + "Lighthouse News - May 1996" + esc + "0m",
        esc + "0;36m" + std::string(26, '\xC4') + esc + "0m",
        "",
        esc + "1;37m" + "* " + esc + "0m" + "Line two is up! Call 207-555-0144 for quick mail runs.",
        esc + "1;37m" + "* " + esc + "0m" + "The nor'easter may take us off line Tuesday night.",
        esc + "1;37m" + "* " + esc + "0m" + "Bean supper at the Grange, Saturday at five.",
        esc + "1;37m" + "* " + esc + "0m" + "Welcome to our newest callers. Say hello in Main Board!",
    });
}

std::string goodbyeScreen()
{
    return dosText({
        "",
        esc + "1;33m" + "   Thanks for calling the Falvor Lighthouse BBS." + esc + "0m",
        esc + "0;37m" + "   Keep the lamp lit, and call again soon.",
        esc + "0;34m" + "   ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~" + esc + "0m",
    });
}

std::string bulletin()
{
    return dosText({
        esc + "1;37m" + "BULLETIN 1 - Board rules and hours" + esc + "0m",
        "",
        "The Lighthouse is open around the clock, except during storms.",
        "",
        "  * Be kind, and keep messages in the right conference.",
        "  * Real names in every conference except Tide Pool.",
        "  * Upload what you download; the file ratio is 1 upload per 10.",
        "  * Line two (207-555-0144) is for mail packets from 9 PM to midnight.",
        "",
        "Questions go to Nell Hawthorne, the sysop, in Main Board.",
    });
}

std::string newFiles()
{
    return dosText({
        "New files since your last call (05-12-96)",
        "",
        "TIDES96.ZIP    41223  05-13-96  Tide tables for the Gulf of Maine, 1996",
        "TIDECALC.ZIP   88410  05-13-96  Tide calculator for DOS, with station list",
        "HARBOR05.ZIP   20954  05-14-96  Gull Harbor newsletter, spring issue",
        "MAILDOOR.ZIP  164302  05-14-96  QWK mail door, new release",
        "LIGHTHSE.ZIP    6120  05-14-96  ANSI lighthouse screens by Kim Sorensen",
    });
}

std::string sessionLog()
{
    return dosText({
        "Mail door session, 05-14-96 21:42",
        "",
        "Scanning conferences...",
        "  Main Board        9 new messages",
        "  Keeper's Log      5 new messages",
        "  Tech Talk         9 new messages",
        "  Tide Pool         8 new messages",
        "  Offline Mail      6 new messages",
        "  ANSI Gallery      3 new messages",
        "  Swap Shop         0 new messages",
        "Total: 40 messages, 4 addressed to you.",
        "Attached files: 2.",
        "Packet LIGHTHSE.QWK created.",
    });
}

std::string tideTable()
{
    return dosText({
        "Gull Harbor tides, week of May 13, 1996",
        "",
        "Mon 13   high 05:12  11:31   low 11:20  23:44",
        "Tue 14   high 06:01  12:19   low 12:08",
        "Wed 15   high 06:48  13:05   low 00:31  12:55",
        "Thu 16   high 07:33  13:51   low 01:16  13:40",
    });
}

std::string supperRecipe()
{
    return dosText({
        "Grange Bean Supper - Ada's baked beans",
        "",
        "2 lb dry pea beans, soaked overnight",
        "1/2 lb salt pork, 1 onion, 1/2 cup molasses,",
        "1 tsp dry mustard, 1/3 cup brown sugar.",
        "",
        "Bake covered at 250 F for seven hours; add water as needed.",
    });
}

} // namespace

std::vector<std::pair<std::string, std::string>> sampleFiles()
{
    const std::string tides = tideTable();
    const std::string recipe = supperRecipe();
    const std::string attachmentList = dosText({
        "1," + std::to_string(tides.size()) + ",ATT00001.DAT,TIDES.TXT",
        "2," + std::to_string(recipe.size()) + ",ATT00002.DAT,BEANS.TXT",
    });
    return {
        {"WELCOME", welcomeScreen()},
        {"NEWS", newsScreen()},
        {"GOODBYE", goodbyeScreen()},
        {"BLT-0.1", bulletin()},
        {"NEWFILES.DAT", newFiles()},
        {"SESSION.TXT", sessionLog()},
        {"ATTACHED.LST", attachmentList},
        {"ATT00001.DAT", tides},
        {"ATT00002.DAT", recipe},
    };
}

} // namespace qwkgen
