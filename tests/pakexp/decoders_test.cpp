// Every supported method decodes to the original bytes: Deflate from zlib
// and Info-ZIP's zip, Shrink and Implode from real old archives and from
// the test encoders (which Info-ZIP's unzip confirms first).

#include "pakexp/pakexp.h"
#include "tests/pakexp/legacy_encoders.h"
#include "tests/pakexp/test_support.h"
#include "tests/pakexp/zip_builder.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace {

using namespace pakexp_test;
using testing_support::TempDir;
using testing_support::readFile;
using testing_support::writeFile;

// Writes the archive, extracts all of it, and answers the result code.
std::uint16_t extractAll(const TempDir& dir, const std::string& zip)
{
    writeFile(dir.file("test.zip"), zip);
    std::filesystem::create_directory(dir.file("out"));
    return ZIP_DECOMPRESS(dir.file("test.zip").c_str(), dir.file("out").c_str(), "*.*", 0, 0);
}

std::string mixedContent(std::size_t size, std::uint32_t seed)
{
    return sampleText(size / 2, seed) + sampleBinary(size / 4, seed) + std::string(size / 8, 'x')
        + sampleText(size / 8, seed + 1);
}

// The checksum takes long pieces in 64-byte strides and 16-byte blocks and
// the rest byte by byte: stored members of every length around those steps,
// read in pieces that start at any alignment, must all match zlib's CRC-32.
TEST(Stored, ChecksumOfEveryLengthAroundItsStrides)
{
    std::vector<Member> members;
    std::map<std::string, std::string> expected;
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 160; ++size)
        sizes.push_back(size);
    for (std::size_t size : {1023, 65533, 65534, 65535, 200003})
        sizes.push_back(size);
    for (std::size_t size : sizes) {
        const std::string name = "s" + std::to_string(size);
        expected[name] = sampleBinary(size, static_cast<std::uint32_t>(size));
        members.push_back(storedMember(name, expected[name]));
    }
    TempDir dir;
    ASSERT_EQ(extractAll(dir, buildZip(members)), ZR_OK);
    EXPECT_EQ(filesBelow(dir.file("out")), expected);
}

TEST(Inflate, ZlibStreamsOfEveryLevelAndStrategy)
{
    const std::string content = mixedContent(700000, 3); // several window slides
    for (int level : {0, 1, 6, 9}) {
        TempDir dir;
        ASSERT_EQ(extractAll(dir, buildZip({deflatedMember("data.bin", content, level)})), ZR_OK) << level;
        EXPECT_EQ(readFile(dir.file("out/data.bin")), content) << level;
    }
}

TEST(Inflate, SmallAndEmptyFiles)
{
    // zlib codes short inputs with the fixed Huffman code.
    TempDir dir;
    ASSERT_EQ(extractAll(dir, buildZip({deflatedMember("empty", ""), deflatedMember("one", "A"),
                                        deflatedMember("hello", "hello, hello, hello world\r\n")})),
              ZR_OK);
    EXPECT_EQ(filesBelow(dir.file("out")),
              (std::map<std::string, std::string>{{"empty", ""}, {"one", "A"}, {"hello", "hello, hello, hello world\r\n"}}));
}

TEST(Inflate, ArchiveMadeByInfoZip)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("src/docs"));
    const std::map<std::string, std::string> files{{"docs/readme.txt", sampleText(50000, 7)},
                                                   {"data.bin", sampleBinary(120000, 8)},
                                                   {"empty.txt", ""}};
    for (const auto& [name, content] : files)
        writeFile(dir.file("src/" + name), content);
    ASSERT_EQ(std::system(("cd '" + dir.file("src") + "' && zip -qr -9 ../made.zip .").c_str()), 0);
    std::filesystem::create_directory(dir.file("out"));
    ASSERT_EQ(ZIP_DECOMPRESS(dir.file("made.zip").c_str(), dir.file("out").c_str(), "*.*", ZO_KEEPPATHS, 0), ZR_OK);
    EXPECT_EQ(filesBelow(dir.file("out")), files);
}

TEST(Unshrink, RealOldArchive)
{
    const std::string folder = legacyArchiveFolder();
    TempDir dir;
    ASSERT_EQ(ZIP_DECOMPRESS((folder + "/shrink.zip").c_str(), dir.path().c_str(), "*.*", 0, 0), ZR_OK);
    EXPECT_EQ(readFile(dir.file("first.txt")), readFile(folder + "/first.txt"));
}

TEST(Explode, RealOldArchive)
{
    const std::string folder = legacyArchiveFolder();
    TempDir dir;
    ASSERT_EQ(ZIP_DECOMPRESS((folder + "/implode.zip").c_str(), dir.path().c_str(), "*.*", 0, 0), ZR_OK);
    EXPECT_EQ(readFile(dir.file("first.txt")), readFile(folder + "/first.txt"));
}

// Info-ZIP must read the stream as the original before pakexp is judged by it.
void expectBothDecode(const Member& member, const std::string& content)
{
    TempDir dir;
    writeFile(dir.file("test.zip"), buildZip({member}));
    ASSERT_TRUE(infoZipTestPasses(dir.file("test.zip")));
    ASSERT_EQ(infoZipExtract(dir.file("test.zip"), member.name), content);
    std::filesystem::create_directory(dir.file("out"));
    ASSERT_EQ(ZIP_DECOMPRESS(dir.file("test.zip").c_str(), dir.file("out").c_str(), "*.*", 0, 0), ZR_OK);
    EXPECT_EQ(readFile(dir.file("out/" + member.name)), content);
}

TEST(Unshrink, GrowingCodesAndPartialClears)
{
    struct Case {
        const char* what;
        std::string content;
        ShrinkOptions options;
    };
    const Case cases[] = {
        {"9-bit codes only", "abracadabra abracadabra", {}},
        {"up to 13 bits, clears when the table is full", sampleText(300000, 5) + sampleBinary(60000, 5), {}},
        {"clears at any time", sampleText(60000, 6), {500}},
        {"run of one byte", std::string(20000, 'z'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectBothDecode(encodedMember("shrunk.txt", 1, 0, shrink(c.content, c.options), c.content), c.content);
    }
}

TEST(Explode, BothDictionariesWithAndWithoutLiteralTree)
{
    // Long runs need the extra length byte; far copies need the 8 KB window.
    const std::string block = sampleText(700, 9);
    const std::string content = sampleText(7000, 10) + block + sampleBinary(3000, 11) + std::string(600, ' ')
        + block + sampleText(2000, 12) + block;
    for (bool big : {false, true}) {
        for (bool literals : {false, true}) {
            SCOPED_TRACE(testing::Message() << "8 KB " << big << ", literal tree " << literals);
            const ImplodeOptions options{big, literals};
            expectBothDecode(encodedMember("imploded.txt", 6, implodeFlags(options), implode(content, options), content),
                             content);
        }
    }
}

TEST(Explode, CopyFromBeforeTheStartGivesZeros)
{
    const std::string content = std::string(40, '\0') + "after the zeros";
    const ImplodeOptions options{false, false, true};
    expectBothDecode(encodedMember("zeros.bin", 6, implodeFlags(options), implode(content, options), content), content);
}

} // namespace
