// The messages of the sample packet. Everything here is made up: the
// board, its callers and their conversations.

#include "tools/qwkgen/sample_packet.h"

namespace qwkgen {
namespace {

constexpr std::uint16_t mainBoard = 0;
constexpr std::uint16_t keepersLog = 1;
constexpr std::uint16_t techTalk = 2;
constexpr std::uint16_t tidePool = 3;
constexpr std::uint16_t offlineMail = 4;
constexpr std::uint16_t ansiGallery = 5;

struct When {
    int day;
    int hour;
    int minute;
};

PacketMessage message(std::uint16_t conference, std::int32_t number, std::int32_t replyTo, When when,
                      std::string from, std::string to, std::string subject, std::vector<std::string> lines)
{
    PacketMessage result;
    result.conference = conference;
    result.number = number;
    result.replyTo = replyTo;
    result.written = {1996, 5, when.day, when.hour, when.minute};
    result.from = std::move(from);
    result.to = std::move(to);
    result.subject = std::move(subject);
    result.lines = std::move(lines);
    return result;
}

// A small lighthouse in ANSI colour: yellow beam, white and red tower,
// blue sea. Drawn with CP437 blocks.
std::vector<std::string> lighthousePicture()
{
    const std::string esc = "\x1B[";
    const std::string beam = esc + "1;33m";
    const std::string white = esc + "1;37m";
    const std::string red = esc + "0;31m";
    const std::string sea = esc + "0;34m";
    const std::string foam = esc + "1;36m";
    const std::string sky = esc + "0;36m";
    const std::string reset = esc + "0m";
    const std::string full = "\xDB";
    const std::string upper = "\xDF";
    const std::string lower = "\xDC";
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    return {
        "[ANSIART]",
        esc + "2J" + sky + "      *         .            *        .     *",
        white + "                      " + lower + full + lower,
        beam + "      " + repeat("\xC4", 15) + white + " " + full + beam + "\xB2" + white + full + " " + beam + repeat("\xC4", 15),
        white + "                     " + repeat(upper, 5),
        white + "                     " + repeat(full, 5),
        red + "                     " + repeat(full, 5),
        white + "                    " + repeat(full, 7),
        red + "                    " + repeat(full, 7),
        white + "                    " + repeat(full, 3) + "\xB0" + repeat(full, 3),
        red + "                   " + repeat(full, 9),
        esc + "0;33m" + "          " + repeat(lower, 27),
        sea + repeat("\xB1", 10) + esc + "0;33m" + repeat(full, 27) + sea + repeat("\xB1", 10),
        foam + repeat("~ ", 23) + "~",
        sea + repeat("\xB0\xB1", 23) + "\xB0",
        reset + "   Gull Harbor Light, as seen from the breakwater.  - Kim",
    };
}

} // namespace

std::vector<PacketMessage> sampleMessages()
{
    std::vector<PacketMessage> messages{
        message(keepersLog, 1201, 0, {10, 8, 15}, "Nell Hawthorne", "All", "Welcome aboard", {
            "Good morning, everyone.",
            "",
            "If you are reading this, your mail door is working and the lamp is lit.",
            "The Falvor Lighthouse BBS runs two lines now: 207-555-0143 and -0144.",
            "Both answer at 28.8, and the second line is kept free for mail packets",
            "between 9 PM and midnight, so please use it for quick QWK calls.",
            "",
            "A few house rules:",
            "  1. Be kind. Everyone here was a new caller once.",
            "  2. Keep it in the right conference. Selling goes in Swap Shop.",
            "  3. Real names, please. Handles are fine in Tide Pool.",
            "",
            "Fair winds,",
            "Nell",
        }),
        message(keepersLog, 1202, 0, {11, 22, 40}, "Nell Hawthorne", "All", "Storm downtime", {
            "The weather service says the nor'easter reaches us Tuesday night.",
            "I will take the board down when the power starts flickering, so the",
            "hard disk does not get hurt. Expect a few hours off line, maybe more.",
            "",
            "Mail you upload before then is safe. Nothing will be lost.",
        }),
        message(keepersLog, 1203, 1202, {12, 9, 5}, "Walt Brennan", "Nell Hawthorne", "Re: Storm downtime", {
            "NH> I will take the board down when the power starts flickering",
            "",
            "Smart move. I still have the UPS from the shop if you want to borrow",
            "it. It will carry the 486 for twenty minutes, which is long enough",
            "to park the drive and shut down properly.",
        }),
        message(keepersLog, 1204, 1203, {12, 13, 30}, "Nell Hawthorne", "Walt Brennan", "Re: Storm downtime", {
            "WB> I still have the UPS from the shop if you want to borrow it.",
            "",
            "Yes please! I will come by the hardware store on Monday. Coffee is",
            "on me.",
        }),
        message(mainBoard, 1205, 0, {10, 19, 2}, "Jim Dawson", "All", "Fog horn schedule", {
            "Does anyone know if the Coast Guard changed the fog horn schedule?",
            "It went off at four this morning with a clear sky over the harbor.",
            "My dog was not impressed.",
        }),
        message(mainBoard, 1206, 1205, {10, 20, 11}, "Ruth Calloway", "Jim Dawson", "Re: Fog horn schedule", {
            "JD> It went off at four this morning with a clear sky over the harbor.",
            "",
            "There was a fog bank sitting just past the ledges. You could not see",
            "it from town, but the sensor on the point could. It is automatic now,",
            "nobody winds anything by hand any more.",
        }),
        message(mainBoard, 1207, 1206, {10, 21, 47}, "Jim Dawson", "Ruth Calloway", "Re: Fog horn schedule", {
            "RC> There was a fog bank sitting just past the ledges.",
            "",
            "That explains it. Thanks, Ruth. I will tell the dog.",
        }),
        message(mainBoard, 1208, 0, {11, 7, 55}, "Ada Pinkerton", "All", "Bean supper Saturday", {
            "The Grange is holding its bean supper this Saturday at five.",
            "Baked beans, brown bread, coleslaw and pie. Four dollars, kids free.",
            "",
            "We need two more people to help wash up. Any volunteers?",
        }),
        message(mainBoard, 1209, 1208, {11, 12, 20}, "Tomas Ferreira", "Ada Pinkerton", "Re: Bean supper Saturday", {
            "AP> We need two more people to help wash up. Any volunteers?",
            "",
            "Count me in. I owe the Grange for the loan of the tables last summer.",
        }),
        message(mainBoard, 1210, 0, {13, 18, 30}, "Nell Hawthorne", "Guest User", "Glad you found us", {
            "Hello and welcome to the Lighthouse!",
            "",
            "I saw your first call come in last week. If you have any trouble",
            "with your mail packets, leave a message in Offline Mail and one of",
            "the regulars will help. Walt knows every reader there is.",
            "",
            "Nell",
        }),
        message(mainBoard, 1211, 1210, {14, 8, 10}, "Jim Dawson", "Guest User", "Re: Glad you found us", {
            "NH> If you have any trouble with your mail packets, leave a message",
            "NH> in Offline Mail and one of the regulars will help.",
            "",
            "Seconded. Welcome! The bean supper on Saturday is a good place to put",
            "faces to the names, if you are local.",
        }),
        message(techTalk, 1212, 0, {10, 23, 15}, "Walt Brennan", "All", "New modem trouble", {
            "Finally replaced the 14.4 with a 28.8 external. Connects fine, but",
            "every few minutes I get a burst of garbage and the transfer slows",
            "to a crawl. Same cable, same serial card. Ideas?",
        }),
        message(techTalk, 1213, 1212, {11, 6, 40}, "Kim Sorensen", "Walt Brennan", "Re: New modem trouble", {
            "> every few minutes I get a burst of garbage and the transfer slows",
            "",
            "Check the UART on that serial card. If it is an 8250 or a 16450 it",
            "cannot keep up at 28.8 without losing characters. You want a 16550A.",
            "MSD will tell you which one you have.",
        }),
        message(techTalk, 1214, 1213, {11, 18, 25}, "Walt Brennan", "Kim Sorensen", "Re: New modem trouble", {
            "KS> You want a 16550A. MSD will tell you which one you have.",
            "",
            "Bingo. 16450. I have a spare card with a 16550 in the junk drawer.",
            "Swapped it in and downloaded a whole disk of files without one error.",
            "Thanks, Kim!",
        }),
        message(techTalk, 1215, 0, {12, 20, 5}, "Tomas Ferreira", "All", "Hard disk noises", {
            "My 120 meg drive has started making a clicking sound when it spins",
            "up in the morning. It goes away once it is warm. Should I worry?",
        }),
        message(techTalk, 1216, 1215, {12, 21, 18}, "Kim Sorensen", "Tomas Ferreira", "Re: Hard disk noises", {
            "TF> It goes away once it is warm. Should I worry?",
            "",
            "Yes. Back it up tonight, not tomorrow. Drives that click when cold",
            "are usually telling you something. Better a spare box of floppies",
            "than a lost thesis.",
        }),
        message(techTalk, 1217, 1216, {13, 7, 50}, "Tomas Ferreira", "Kim Sorensen", "Re: Hard disk noises", {
            "KS> Back it up tonight, not tomorrow.",
            "",
            "Done. Forty-one floppies later. I will price a new drive this week.",
        }),
        message(techTalk, 1218, 0, {13, 22, 0}, "Ruth Calloway", "All", "Windows and the mouse", {
            "Since I installed the new mouse driver, the pointer jumps to the",
            "corner of the screen whenever the modem dials. Is that an IRQ thing?",
        }),
        message(techTalk, 1219, 1218, {14, 9, 12}, "Walt Brennan", "Ruth Calloway", "Re: Windows and the mouse", {
            "RC> the pointer jumps to the corner of the screen whenever the modem",
            "RC> dials. Is that an IRQ thing?",
            "",
            "Almost certainly. COM1 and COM3 share IRQ 4 out of the box. Put the",
            "mouse on COM1 and move the modem to COM2, and it should calm down.",
        }),
        message(tidePool, 1220, 0, {10, 17, 30}, "Kim Sorensen", "All", "Striped bass are in", {
            "Saw the first stripers chasing bait off the town landing tonight.",
            "Anyone up for an early morning on the rocks this weekend?",
        }),
        message(tidePool, 1221, 1220, {10, 18, 5}, "Jim Dawson", "Kim Sorensen", "Re: Striped bass are in", {
            "> Anyone up for an early morning on the rocks this weekend?",
            "",
            "Saturday, if the wind stays west. I will bring the thermos.",
        }),
        message(tidePool, 1222, 1221, {10, 19, 40}, "Kim Sorensen", "Jim Dawson", "Re: Striped bass are in", {
            "JD> Saturday, if the wind stays west. I will bring the thermos.",
            ">",
            "> Anyone up for an early morning on the rocks this weekend?",
            "",
            "Deal. Five thirty at the landing. I will bring the bait.",
        }),
        message(tidePool, 1223, 0, {12, 11, 0}, "Ada Pinkerton", "All", "Lost cat", {
            "Our grey cat Pilot has not come home since Thursday. He is shy, has",
            "a white spot on his chest and answers to the sound of a can opener.",
            "Please call 555-0172 if you see him around Harbor Road.",
        }),
        message(tidePool, 1224, 1223, {13, 8, 20}, "Ruth Calloway", "Ada Pinkerton", "Re: Lost cat", {
            "AP> Our grey cat Pilot has not come home since Thursday.",
            "",
            "There was a grey cat sleeping on the lobster traps behind the co-op",
            "this morning. I tried the can opener trick but he was not hungry.",
        }),
        message(tidePool, 1225, 1224, {13, 15, 45}, "Ada Pinkerton", "Ruth Calloway", "Re: Lost cat", {
            "RC> There was a grey cat sleeping on the lobster traps behind the co-op",
            "",
            "It was him! Home and fed and very pleased with himself. Thank you!",
        }),
        message(tidePool, 1226, 0, {14, 19, 30}, "Tomas Ferreira", "All", "Best chowder in town?", {
            "Settle an argument: the Anchor or the Gull's Rest?",
        }),
        message(tidePool, 1227, 1226, {14, 20, 2}, "Walt Brennan", "Tomas Ferreira", "Re: Best chowder in town?", {
            "TF> Settle an argument: the Anchor or the Gull's Rest?",
            "",
            "My mother's. Failing that, the Anchor, but only on Fridays.",
        }),
        message(offlineMail, 1228, 0, {11, 20, 30}, "Walt Brennan", "All", "Why offline mail?", {
            "For the new folks: a QWK packet holds all your new messages in one",
            "small file. You call, the mail door packs everything up, you hang up",
            "and read at your leisure. Replies go back in a .REP file next call.",
            "Long distance callers save a fortune, and the line stays free.",
        }),
        message(offlineMail, 1229, 1228, {12, 10, 15}, "Guest User", "Walt Brennan", "Re: Why offline mail?", {
            "WB> You call, the mail door packs everything up, you hang up and read",
            "WB> at your leisure.",
            "",
            "That is exactly why I started. Which reader do people here use?",
        }),
        message(offlineMail, 1230, 1229, {12, 19, 55}, "Walt Brennan", "Guest User", "Re: Why offline mail?", {
            "GU> Which reader do people here use?",
            "",
            "A bit of everything. Try a few. Whatever you pick, set your name in",
            "it exactly as the board knows you, so your personal mail gets found.",
            "",
            "> That is exactly why I started.",
            "",
            "Good choice. You will wonder how you managed without it.",
        }),
        message(offlineMail, 1231, 0, {13, 12, 40}, "Ruth Calloway", "All", "Tag lines", {
            "Share your favourite tag lines! Mine:",
            "",
            "  Lighthouses don't go running around looking for boats to save.",
            "  A smooth sea never made a skilled sailor.",
        }),
        message(offlineMail, 1232, 1231, {13, 14, 0}, "Jim Dawson", "Ruth Calloway", "Re: Tag lines", {
            "RC> A smooth sea never made a skilled sailor.",
            "",
            "  The early bird gets the worm; the second mouse gets the cheese.",
            "  My other computer is a lighthouse.",
        }),
        message(offlineMail, 1233, 0, {14, 7, 30}, "Kim Sorensen", "Guest User", "Your packet size", {
            "Hi! I noticed your first packet was huge. You can cut it down in the",
            "mail door's configuration: select only the conferences you read and",
            "set a limit of a few hundred messages per conference.",
        }),
        message(ansiGallery, 1234, 0, {12, 23, 10}, "Kim Sorensen", "All", "Gull Harbor Light", lighthousePicture()),
        message(ansiGallery, 1235, 1234, {13, 9, 0}, "Nell Hawthorne", "Kim Sorensen", "Re: Gull Harbor Light", {
            "KS> Gull Harbor Light, as seen from the breakwater.",
            "",
            "Lovely! May I use it for the board's logon screen this summer?",
        }),
        message(ansiGallery, 1236, 1235, {13, 11, 25}, "Kim Sorensen", "Nell Hawthorne", "Re: Gull Harbor Light", {
            "NH> May I use it for the board's logon screen this summer?",
            "",
            "Of course. I will draw a night version with the beam lit too.",
        }),
        message(mainBoard, 1237, 0, {14, 16, 20}, "Ruth Calloway", "All", "Library book sale", {
            "The library is clearing out old paperbacks on the 25th. Ten cents",
            "each, a dollar a bag. There are three boxes of sea stories.",
        }),
        message(mainBoard, 1238, 1237, {14, 17, 5}, "Tomas Ferreira", "Ruth Calloway", "Re: Library book sale", {
            "> There are three boxes of sea stories.",
            "",
            "Save me a bag, please! I will trade you a chowder at the Anchor.",
        }),
        message(keepersLog, 1239, 0, {14, 21, 0}, "Nell Hawthorne", "All", "New files this week", {
            "Fresh in the file area this week: a new mail door, two tide table",
            "programs and the spring issue of the harbor newsletter. See",
            "NEWFILES.DAT in your packet for the full list.",
        }),
        message(techTalk, 1240, 1219, {14, 21, 30}, "Ruth Calloway", "Walt Brennan", "Re: Windows and the mouse", {
            "WB> Put the mouse on COM1 and move the modem to COM2",
            "",
            "That did it. The pointer stays put now. Thank you, Walt!",
        }),
    };
    // Two of the letters to the guest are private ones.
    for (PacketMessage& letter : messages)
        letter.isPrivate = letter.number == 1210 || letter.number == 1233;
    return messages;
}

} // namespace qwkgen
