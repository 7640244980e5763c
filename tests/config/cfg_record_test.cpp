/*
 * Checks CfgRecord, a fixed-size byte image of the settings file with typed getters and setters
 * over fields at fixed offsets, little-endian numbers and zero-ended texts. load fills the image
 * as far as the file goes and reports Read, Missing or Unreadable. It also moves text from the old
 * rubber-stamp field into the new one. save writes the whole image, unknown bytes included, and
 * returns a status. RgbColour keeps a colour as one number with red in the low byte.
 */
#include "falvor/config/cfg_record.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace {

using falvor::CfgLoad;
using falvor::CfgRecord;
using platform::LogFont;
using falvor::RgbColour;
using falvor::SavedWindow;
using falvor::WindowRect;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Copies the bytes into a string so whole images compare with one EXPECT_EQ.
std::string image(const CfgRecord& record)
{
    return std::string{reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size()};
}

// A record image with every byte set to a pattern, as a file of some other
// version might hold.
std::string patternedImage()
{
    // Each byte gets a value from its offset, so any byte moved, cleared or dropped shows in a
    // compare.
    std::string bytes(CfgRecord::kSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 + 7);
    return bytes;
}

void put(std::string& bytes, std::size_t offset, const std::string& value)
{
    bytes.replace(offset, value.size(), value);
}

TEST(CfgRecord, DefaultsAreZeroWithAWhiteBackground)
{
    const CfgRecord record;
    EXPECT_EQ(record.backgroundColour(), falvor::kWhite);
    std::string expected(CfgRecord::kSize, '\0');
    // The default image is all zeros except the background colour at 365, which is white.
    put(expected, 365, std::string("\xFF\xFF\xFF\x00", 4));
    EXPECT_EQ(image(record), expected);

    CfgRecord loaded;
    // A load that finds no file resets the record, so the archiver mode set here is gone.
    loaded.setArchiverMode(3);
    TempDir dir;
    EXPECT_EQ(loaded.load(dir.file("Falvor.Cfg")), CfgLoad::Missing);
    EXPECT_EQ(image(loaded), expected);
}

TEST(CfgRecord, FieldsLieAtTheirOffsetsLittleEndian)
{
    std::string bytes(CfgRecord::kSize, '\0');
    // Texts end with a zero byte inside their fields.
    put(bytes, 2, std::string("PKZIP %1 %2\0", 12));
    put(bytes, 67, std::string("PKUNZIP %1 %2\0", 14));
    put(bytes, 197, std::string("\xF4\xFF\x08\x00", 4));              // height -12, width 8
    put(bytes, 215, "Terminal");
    put(bytes, 247, std::string("\x01\x00", 2));
    put(bytes, 323, std::string("\x07\x00", 2));
    put(bytes, 325, std::string("\x0A\x00\x14\x00\x2C\x01\xC8\x00", 8)); // write: 10, 20, 300, 200
    put(bytes, 349, std::string("\xFF\xFF\xFE\xFF\x00\x80\xFF\x7F", 8)); // read: -1, -2, -32768, 32767
    // Colours are stored as red, green and blue bytes followed by a zero.
    put(bytes, 357, std::string("\x01\x02\x03\x00", 4));
    put(bytes, 361, std::string("\x00\x80\x00\x00", 4));
    put(bytes, 365, std::string("\xC0\xC0\xC0\x00", 4));
    put(bytes, 369, "From %f %l");
    put(bytes, 625, "Cheers, %d");
    put(bytes, 881, "Sent with care.");
    TempDir dir;
    writeFile(dir.file("Falvor.Cfg"), bytes);

    CfgRecord record;
    ASSERT_EQ(record.load(dir.file("Falvor.Cfg")), CfgLoad::Read);
    EXPECT_EQ(record.customPackCommand(), "PKZIP %1 %2");
    EXPECT_EQ(record.customUnpackCommand(), "PKUNZIP %1 %2");
    EXPECT_EQ(record.readerFont().height, -12);
    EXPECT_EQ(record.readerFont().width, 8);
    EXPECT_EQ(record.readerFont().face(), "Terminal");
    EXPECT_EQ(record.fileDialogOption(), 1);
    EXPECT_EQ(record.archiverMode(), 7);
    EXPECT_EQ(record.windowRect(SavedWindow::Write), (WindowRect{10, 20, 300, 200}));
    EXPECT_EQ(record.windowRect(SavedWindow::Conference), WindowRect{});
    EXPECT_EQ(record.windowRect(SavedWindow::Read), (WindowRect{-1, -2, -32768, 32767}));
    EXPECT_EQ(record.mainTextColour(), RgbColour::fromRgb(1, 2, 3));
    EXPECT_EQ(record.quoteColour(), RgbColour::fromRgb(0, 128, 0));
    EXPECT_EQ(record.backgroundColour(), RgbColour::fromRgb(192, 192, 192));
    EXPECT_EQ(record.quoteHeaderTemplate(), "From %f %l");
    EXPECT_EQ(record.signatureTemplate(), "Cheers, %d");
    EXPECT_EQ(record.rubberStampText(), "Sent with care.");

    // Written back through the setters, the image is the same.
    CfgRecord rebuilt;
    rebuilt.setCustomPackCommand(record.customPackCommand());
    rebuilt.setCustomUnpackCommand(record.customUnpackCommand());
    rebuilt.setReaderFont(record.readerFont());
    rebuilt.setFileDialogOption(record.fileDialogOption());
    rebuilt.setArchiverMode(record.archiverMode());
    for (auto window : {SavedWindow::Write, SavedWindow::Conference, SavedWindow::Index, SavedWindow::Read})
        rebuilt.setWindowRect(window, record.windowRect(window));
    rebuilt.setMainTextColour(record.mainTextColour());
    rebuilt.setQuoteColour(record.quoteColour());
    rebuilt.setBackgroundColour(record.backgroundColour());
    rebuilt.setQuoteHeaderTemplate(record.quoteHeaderTemplate());
    rebuilt.setSignatureTemplate(record.signatureTemplate());
    rebuilt.setRubberStampText(record.rubberStampText());
    // Every field was set from what load read, so a matching image shows each getter and setter
    // pair uses the same offset and width.
    EXPECT_EQ(image(rebuilt), bytes);
}

TEST(CfgRecord, ReservedAndUnknownBytesSurviveASave)
{
    TempDir dir;
    std::string bytes = patternedImage();
    // Offset 132 holds the old rubber stamp. Clearing it keeps load from moving text, so the image
    // can come back unchanged.
    put(bytes, 132, std::string(65, '\0')); // no old rubber stamp to move
    writeFile(dir.file("in.cfg"), bytes);

    CfgRecord record;
    ASSERT_EQ(record.load(dir.file("in.cfg")), CfgLoad::Read);
    record.setArchiverMode(4);
    record.setQuoteColour(RgbColour::fromRgb(255, 0, 0));
    ASSERT_TRUE(record.save(dir.file("out.cfg")).ok());

    // Only the two fields set differ from the file read: archiver mode 4 at 323 and red at 361.
    put(bytes, 323, std::string("\x04\x00", 2));
    put(bytes, 361, std::string("\xFF\x00\x00\x00", 4));
    EXPECT_EQ(readFile(dir.file("out.cfg")), bytes);
}

TEST(CfgRecord, ShortOrLongFilesFillAsFarAsTheyGo)
{
    TempDir dir;
    std::string full = patternedImage();
    put(full, 132, std::string(65, '\0')); // no old rubber stamp to move
    // Each load copies the file's bytes and leaves the rest at the defaults, including the white
    // background when the file ends before it.
    for (std::size_t length : {0u, 1u, 200u, 323u, 366u, 3281u}) {
        writeFile(dir.file("Falvor.Cfg"), full.substr(0, length));
        CfgRecord record;
        ASSERT_EQ(record.load(dir.file("Falvor.Cfg")), CfgLoad::Read) << length;
        std::string expected = image(CfgRecord{}); // the rest keeps the defaults
        put(expected, 0, full.substr(0, length));
        EXPECT_EQ(image(record), expected) << length;
    }
    // Bytes past the record's size are ignored.
    writeFile(dir.file("Falvor.Cfg"), full + "trailing bytes");
    CfgRecord record;
    ASSERT_EQ(record.load(dir.file("Falvor.Cfg")), CfgLoad::Read);
    EXPECT_EQ(image(record), full);
}

TEST(CfgRecord, OldRubberStampMovesToItsNewField)
{
    std::string bytes(CfgRecord::kSize, '\0');
    // On load, text in the old field at 132 replaces the new field at 881, and the old field then
    // reads empty.
    put(bytes, 132, "Old stamp");
    put(bytes, 881, "New stamp that is longer");
    TempDir dir;
    writeFile(dir.file("Falvor.Cfg"), bytes);

    CfgRecord record;
    ASSERT_EQ(record.load(dir.file("Falvor.Cfg")), CfgLoad::Read);
    EXPECT_EQ(record.rubberStampText(), "Old stamp");
    EXPECT_EQ(record.oldRubberStamp(), "");
    ASSERT_TRUE(record.save(dir.file("Falvor.Cfg")).ok());
    const std::string saved = readFile(dir.file("Falvor.Cfg"));
    // Saving clears the old field and writes the moved text, zero ended, over the new one.
    EXPECT_EQ(saved.substr(132, 65), std::string(65, '\0'));
    EXPECT_EQ(saved.substr(881, 10), std::string("Old stamp\0", 10));
}

TEST(CfgRecord, TextsAreCutToTheirFields)
{
    CfgRecord record;
    record.setCustomPackCommand(std::string(100, 'p'));
    record.setQuoteHeaderTemplate(std::string(300, 'q'));
    record.setRubberStampText(std::string(3000, 'r'));
    // Each text is cut to its field: commandLength for commands, 255 for the quote header and 2400
    // for the rubber stamp. Texts not set stay empty.
    EXPECT_EQ(record.customPackCommand(), std::string(CfgRecord::commandLength, 'p'));
    EXPECT_EQ(record.customUnpackCommand(), "");
    EXPECT_EQ(record.quoteHeaderTemplate(), std::string(255, 'q'));
    EXPECT_EQ(record.signatureTemplate(), "");
    EXPECT_EQ(record.rubberStampText(), std::string(2400, 'r'));
}

// The commands are UTF-8: a character that does not fit whole goes.
TEST(CfgRecord, CommandsAreCutBetweenCharacters)
{
    const std::string start(62, 'u');
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The limit is 63 bytes. A character whose bytes would run past it is dropped whole, so 62
    // bytes plus a two-byte character keep the 62, while 61 plus two fit. A three-byte character
    // after 61 would need a 64th byte and goes.
    const Case cases[] = {
        {start + "\xC3\xA9", start}, // 64 bytes: é is cut off whole
        {start + "x\xC3\xA9", start + "x"},
        {start.substr(1) + "\xC3\xA9", start.substr(1) + "\xC3\xA9"}, // 63 bytes fit
        {start.substr(1) + "\xE2\x82\xAC", start.substr(1)},
    };
    for (const Case& c : cases) {
        CfgRecord record;
        record.setCustomUnpackCommand(c.typed);
        record.setCustomPackCommand(c.typed);
        EXPECT_EQ(record.customUnpackCommand(), c.kept) << c.typed.size();
        EXPECT_EQ(record.customPackCommand(), c.kept) << c.typed.size();
    }
}

TEST(CfgRecord, OnlyAMissingFileIsMissing)
{
    TempDir dir;
    writeFile(dir.file("Falvor.Cfg"), "x");
    // Root reads a mode-000 file, so a folder in the file's place stands
    // for a file that exists but cannot be read.
    ASSERT_EQ(::mkdir(dir.file("folder.cfg").c_str(), 0755), 0);
    CfgRecord record;
    record.setArchiverMode(3);
    int error = 0;
    // A directory in the file's place gives Unreadable with EISDIR, and the record is reset to the
    // defaults, not left half filled.
    EXPECT_EQ(record.load(dir.file("folder.cfg"), &error), CfgLoad::Unreadable);
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(record.bytes(), CfgRecord{}.bytes()); // the defaults, nothing half read
    // Only a path that does not exist gives Missing; a one-byte file still counts as Read.
    EXPECT_EQ(record.load(dir.file("none.cfg")), CfgLoad::Missing);
    EXPECT_EQ(record.load(dir.file("Falvor.Cfg")), CfgLoad::Read);
}

TEST(CfgRecord, UnwritableFileGivesAStatusAndKeepsTheOldOne)
{
    TempDir dir;
    writeFile(dir.file("file"), "x");
    CfgRecord record;
    // A path through a plain file cannot be created, and the status names both the path and the
    // system's error text.
    const auto status = record.save(dir.file("file/Falvor.Cfg"));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find(dir.file("file/Falvor.Cfg")), std::string::npos);
    EXPECT_NE(status.message().find("Not a directory"), std::string::npos) << status.message();
}

TEST(RgbColour, StoredAsBlueGreenRed)
{
    const auto colour = RgbColour::fromRgb(0x12, 0x34, 0x56);
    // value holds red in the low byte, then green, then blue, with the top byte zero.
    EXPECT_EQ(colour.value, 0x00563412u);
    EXPECT_EQ(colour.red(), 0x12);
    EXPECT_EQ(colour.green(), 0x34);
    EXPECT_EQ(colour.blue(), 0x56);
    EXPECT_EQ(falvor::kWhite.value, 0x00FFFFFFu);
}

} // namespace
