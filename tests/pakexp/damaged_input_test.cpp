// Damaged archives end in a result code, never in a crash, a hang or a
// write outside the destination.

#include "pakexp/pakexp.h"
#include "tests/pakexp/bit_writer.h"
#include "tests/pakexp/legacy_encoders.h"
#include "tests/pakexp/test_support.h"
#include "tests/pakexp/zip_builder.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

namespace {

using namespace pakexp_test;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

std::uint16_t extractInto(const TempDir& dir, const std::string& zip)
{
    writeFile(dir.file("test.zip"), zip);
    fs::remove_all(dir.file("out"));
    fs::create_directory(dir.file("out"));
    return ZIP_DECOMPRESS(dir.file("test.zip").c_str(), dir.file("out").c_str(), "*.*", 0, 0);
}

// Huffman codes go out first bit first, the bit writer least significant first.
void putCode(BitWriter& bits, unsigned code, unsigned length)
{
    while (length--)
        bits.put((code >> length) & 1, 1);
}

std::string deflateMatchBeforeStart()
{
    BitWriter bits;
    bits.put(1, 1);        // last block
    bits.put(1, 2);        // fixed Huffman codes
    putCode(bits, 1, 7);   // length symbol 257: 3 bytes
    putCode(bits, 0, 5);   // distance 1, with nothing written yet
    putCode(bits, 0, 7);   // end of block
    return bits.take();
}

std::string deflateOversubscribedCodeLengths()
{
    BitWriter bits;
    bits.put(1, 1);
    bits.put(2, 2);        // dynamic Huffman codes
    bits.put(0, 5);
    bits.put(0, 5);
    bits.put(15, 4);       // all 19 code-length codes follow...
    for (int i = 0; i < 19; ++i)
        bits.put(1, 3);    // ...each one bit long: too many
    return bits.take();
}

std::string shrinkCodes(std::initializer_list<unsigned> codes)
{
    BitWriter bits;
    for (unsigned code : codes)
        bits.put(code, 9);
    return bits.take();
}

TEST(DamagedInput, EndsInCrcErrorWithoutCrashing)
{
    const std::string text = sampleText(20000, 2);
    const Member whole = deflatedMember("text.txt", text);
    Member truncated = whole;
    truncated.data.resize(truncated.data.size() / 2);
    Member lyingSize = storedMember("stored.txt", text);
    lyingSize.data.resize(100); // the header still claims all of it

    const ImplodeOptions implodeOptions{true, true};
    Member shortImplode = encodedMember("i.txt", 6, implodeFlags(implodeOptions), implode(text, implodeOptions), text);
    shortImplode.data.resize(shortImplode.data.size() / 3);
    std::string badTree = implode(text, {});
    badTree[1] = 0x0F; // the length tree's only byte now covers 1 of 64 codes
    badTree[0] = 0;

    const struct {
        const char* what;
        Member member;
        bool withCentralDirectory;
    } cases[] = {
        {"deflate data cut short", truncated, true},
        {"stored data shorter than its size", lyingSize, false},
        {"reserved block type", encodedMember("x", 8, 0, "\x07", ""), true},
        {"stored block length check", encodedMember("x", 8, 0, std::string("\x01\x05\x00\x00\x00", 5), ""), true},
        {"copy from before the start", encodedMember("x", 8, 0, deflateMatchBeforeStart(), "xxx"), true},
        {"over-subscribed code lengths", encodedMember("x", 8, 0, deflateOversubscribedCodeLengths(), ""), true},
        {"shrink: unknown control code", encodedMember("x", 1, 0, shrinkCodes({'a', 256, 7, 'b'}), "ab"), true},
        {"shrink: code not yet defined", encodedMember("x", 1, 0, shrinkCodes({'a', 300}), "aaa"), true},
        {"shrink: data ends early", encodedMember("x", 1, 0, shrinkCodes({'a', 'b'}), "abc"), true},
        {"implode: data ends early", shortImplode, true},
        {"implode: tree covers too few codes", encodedMember("x", 6, 0, badTree, text), true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        EXPECT_EQ(extractInto(dir, buildZip({c.member}, c.withCentralDirectory)), ZR_CRC) << c.what;
    }
}

// Data that gives more than the entry's stated size, or less, is damaged.
// More is never written at all: a small hostile packet cannot fill the
// disk. The file of a failed entry does not stay behind.
TEST(DamagedInput, OutputNeverPassesTheStatedSize)
{
    const std::string text = sampleText(30000, 5);
    const std::string zeros(8 << 20, '\0'); // deflates to a few KB
    const auto claiming = [](Member member, std::uint32_t size) {
        member.size = size;
        return member;
    };
    const ImplodeOptions implodeOptions{true, true};
    const struct {
        const char* what;
        Member member;
    } cases[] = {
        {"deflate bomb", claiming(deflatedMember("bomb.dat", zeros), 10)},
        {"deflate, more than stated, its CRC right", claiming(deflatedMember("more.txt", text), 1000)},
        {"deflate, less than stated, its CRC right", claiming(deflatedMember("less.txt", text), 40000)},
        {"stored, more than stated, its CRC right", claiming(storedMember("stored.txt", text), 1000)},
        {"shrink, more than stated", claiming(encodedMember("s.txt", 1, 0, shrink(text), text), 1000)},
        {"implode, more than stated",
         claiming(encodedMember("i.txt", 6, implodeFlags(implodeOptions), implode(text, implodeOptions), text), 1000)},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir.file("test.zip"), buildZip({c.member}));
        fs::create_directory(dir.file("out"));
        const std::string output = dir.file("out/" + c.member.name);
        std::uintmax_t largest = 0;
        platform::ScopedWindow watch{[&](platform::MessageId, platform::WParam code, platform::LParam) {
            if (code == ZN_PROGRESS && fs::exists(output))
                largest = std::max(largest, fs::file_size(output));
            return platform::MessageResult{0};
        }};
        EXPECT_EQ(ZIP_DECOMPRESS(dir.file("test.zip").c_str(), dir.file("out").c_str(), "*.*", 0,
                                 platform::toRaw(watch.handle())),
                  ZR_CRC)
            << c.what;
        EXPECT_LE(largest, std::min<std::uintmax_t>(c.member.size, text.size())) << c.what;
        EXPECT_FALSE(fs::exists(output)) << c.what;
    }
}

// Random damage to good archives of every method: a fixed number of
// mutations, so a busy machine runs the same cases, only slower.
TEST(DamagedInput, RandomMutationsEndInAResultCode)
{
    const std::string text = sampleText(6000, 21);
    const std::string binary = sampleBinary(3000, 22);
    const ImplodeOptions small{false, false}, big{true, true};
    const std::vector<std::string> archives{
        buildZip({deflatedMember("a/deflated.txt", text), storedMember("stored.bin", binary.substr(0, 500))}),
        buildZip({encodedMember("shrunk.txt", 1, 0, shrink(text, {200}), text)}),
        buildZip({encodedMember("imploded.txt", 6, implodeFlags(small), implode(text, small), text),
                  encodedMember("imploded.bin", 6, implodeFlags(big), implode(binary, big), binary)}),
    };
    const std::set<std::uint16_t> allowed{ZR_OK, ZR_ARCHIVE, ZR_CRC, ZR_EXTRACT};

    TempDir dir;
    std::mt19937 random{12345};
    constexpr int Runs = 200;
    for (int runs = 0; runs < Runs; ++runs) {
        std::string zip = archives[random() % archives.size()];
        const unsigned changes = 1 + random() % 4;
        for (unsigned i = 0; i < changes && !zip.empty(); ++i) {
            const std::size_t at = random() % zip.size();
            switch (random() % 4) {
            case 0: zip[at] = static_cast<char>(random()); break;
            case 1: zip[at] = static_cast<char>(zip[at] ^ (1 << (random() % 8))); break;
            case 2: zip.resize(at); break;
            default: zip.insert(at, zip.substr(random() % zip.size(), 1 + random() % 16)); break;
            }
        }
        const std::uint16_t result = extractInto(dir, zip);
        ASSERT_TRUE(allowed.count(result)) << "result " << result << " after " << runs << " runs";
    }
    std::set<std::string> top;
    for (const auto& item : fs::directory_iterator(dir.path()))
        top.insert(item.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string>{"out", "test.zip"}));
}

} // namespace
