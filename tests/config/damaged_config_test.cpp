/*
 * Feeds Configuration random and truncated INI and record files for 80 rounds. Each round has to
 * load, save again with the font read from the record, and reload. After the save the record file
 * must read back as Read, and the user name must come back cut to at most 24 characters.
 */
#include "falvor/config/configuration.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using falvor::CfgRecord;
using falvor::Configuration;
using testing_support::TempHome;
using testing_support::writeFile;

// Random and cut-off files must load (to whatever they say) and save again
// without a crash; run under the sanitizers to catch reads out of bounds.
TEST(DamagedConfig, RandomAndTruncatedFilesNeverCrash)
{
    TempHome home;
    // A fixed seed makes every run produce the same 80 rounds, so a failure can be repeated.
    std::mt19937 random{20261212};
    std::uniform_int_distribution<int> byte{0, 255};
    const std::string validIni = "[Falvor]\r\nUserName=Joe\r\nWorkDir=\"/tmp/x\"\r\nEditorOffset=-99999999999999999999\r\n"
                                 "[Falvor\r\n=\r\n==Yes\r\nSort\r\n[]\r\nQuotePrefix= ' \r\n";

    for (int round = 0; round < 80; ++round) {
        std::string ini;
        std::string cfg;
        // A size of up to 4000 sets the length of both files, including the empty file at size 0.
        const int size = std::uniform_int_distribution<int>{0, 4000}(random);
        for (int i = 0; i < size; ++i) {
            // About a quarter of the INI bytes are drawn from '[', ']', '=' and newline, so the
            // noise often resembles sections and keys. The rest are arbitrary bytes.
            ini += static_cast<char>(byte(random) % 4 == 0 ? "[]=\n"[byte(random) % 4] : byte(random));
            cfg += static_cast<char>(byte(random));
        }
        // Odd rounds start from a prefix of validIni, whose length is size mod
        // (validIni.size()+1), so any cut from empty to whole can occur. 50 random characters
        // follow the prefix.
        if (round % 2)
            ini = validIni.substr(0, static_cast<std::size_t>(size) % (validIni.size() + 1)) + ini.substr(0, 50);
        writeFile(home.file("FALVOR.INI"), ini);
        // The record length is size mod (kSize+50), covering short files, exactly kSize, and up to
        // 49 bytes too many.
        writeFile(home.file("Falvor.Cfg"), cfg.substr(0, static_cast<std::size_t>(size) % (CfgRecord::kSize + 50)));

        Configuration config;
        config.load();
        // The program directory is pointed back at the home so the save always targets a writable
        // place, whatever the INI said.
        config.settings.orvDir = home.path();
        const auto font = config.record.readerFont();
        (void)font.characterWidth();
        ASSERT_TRUE(config.save(font).ok());
        Configuration again;
        // A record file that was short, long or random must come back as a full, readable record
        // after the save.
        EXPECT_EQ(again.load(), falvor::CfgLoad::Read);
        // The reloaded name has to match the first 24 characters of the one held in memory.
        EXPECT_EQ(again.settings.userName, config.settings.userName.substr(0, 24));
    }
}

} // namespace
