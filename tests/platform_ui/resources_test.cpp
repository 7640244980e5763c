#include "falvor/resources/resources.h"
#include "falvor/resources/string_table.h"
#include "platform/ui/help_viewer.h"

#include <QApplication>
#include <QTextBrowser>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

using namespace falvor;

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "falvor_resources_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication{argc, argv};
    return *instance;
}

struct Record {
    int bitmap;
    int command;
};

std::vector<Record> records(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const int count = qFromLittleEndian<quint16>(bytes);
    EXPECT_EQ(data.size(), 2 + 4 * count);
    std::vector<Record> out;
    for (int i = 0; i < count; ++i)
        out.push_back({qFromLittleEndian<quint16>(bytes + 2 + 4 * i), qFromLittleEndian<quint16>(bytes + 4 + 4 * i)});
    return out;
}

TEST(Resources, ToolbarDescriptionsShareCommandsAndEveryFaceHasItsSize)
{
    app();
    const auto small = loadToolbarData("Toolbar_1"); // resource names ignore case
    const auto large = loadToolbarData("TOOLBAR_2");
    ASSERT_TRUE(small && large);
    EXPECT_FALSE(loadToolbarData("TOOLBAR_3"));

    const std::vector<Record> s = records(*small);
    const std::vector<Record> l = records(*large);
    ASSERT_EQ(s.size(), 27u);
    ASSERT_EQ(l.size(), 27u);
    EXPECT_EQ(s[0].bitmap, 502);
    EXPECT_EQ(s[0].command, 102);
    EXPECT_EQ(l[20].bitmap, 422); // the folder face is 702 small, 422 large
    EXPECT_EQ(s[20].bitmap, 702);
    EXPECT_EQ(s[26].bitmap, 0);   // closing spacer of width 0
    EXPECT_EQ(s[26].command, 0);

    int spacers = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].command, l[i].command) << i;
        EXPECT_EQ(s[i].bitmap == 0, l[i].bitmap == 0) << i;
        if (s[i].bitmap == 0) {
            spacers += s[i].command == 8;
            continue;
        }
        EXPECT_EQ(loadBitmap(s[i].bitmap).size(), QSize(20, 20)) << s[i].bitmap;
        EXPECT_EQ(loadBitmap(l[i].bitmap).size(), QSize(32, 32)) << l[i].bitmap;
    }
    EXPECT_EQ(spacers, 6);
}

TEST(Resources, GrayingPatternIsAGrayAndWhiteCheckerboard)
{
    app();
    const QImage pattern = loadBitmap("GrayingBitmap").toImage();
    ASSERT_EQ(pattern.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pattern.pixel(x, y), (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(128, 128, 128)) << x << "," << y;
    }
}

TEST(Resources, StatusLinePiecesStretchWithoutSeams)
{
    app();
    const QImage background = loadBitmap(100).toImage();
    const QImage separator = loadBitmap(101).toImage();
    ASSERT_EQ(background.size(), QSize(64, 20));
    ASSERT_EQ(separator.size(), QSize(10, 20));
    // Columns 6-25 are stretched across the middle: they must all be alike,
    // and the text band behind the strings is light gray.
    for (int x = 7; x <= 25; ++x) {
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(background.pixel(x, y), background.pixel(6, y)) << x << "," << y;
    }
    EXPECT_EQ(background.pixel(10, 10), qRgb(192, 192, 192));
    EXPECT_EQ(separator.pixel(4, 10), qRgb(192, 192, 192));
}

TEST(Resources, IconsOfTheWindowsExist)
{
    app();
    for (const char* name : {"aaa", "File_Cabinet2", "Blue_File", "ANSI"})
        EXPECT_FALSE(loadIcon(name).isNull()) << name;
    EXPECT_TRUE(loadIcon("NoSuchIcon").isNull());
    EXPECT_TRUE(loadBitmap(999).isNull());
}

TEST(Resources, HelpFileBesideTheProgramHasEverySection)
{
    app();
    platform::HelpViewer help{QStringLiteral(FALVOR_BINARY_DIR "/bin")};
    ASSERT_TRUE(help.showIndex());
    const QString html = help.window()->document()->toHtml();
    for (const char* anchor : {"index", "using-help", "context-10", "context-20", "context-30"})
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(anchor))) << anchor;
}

TEST(StringTable, StatusLineTextsAreKeptAsWritten)
{
    EXPECT_EQ(loadString(102), "Open a .QWK file for reading");
    EXPECT_EQ(loadString(506), "Search messages "); // trailing space included
    EXPECT_EQ(loadString(905), "Hep on using help");
    EXPECT_EQ(loadString(24322), "Paste the selected text from the clipgoard");
    EXPECT_EQ(loadString(BlankHelpText), std::string(128, ' '));
    EXPECT_EQ(loadString(511), ""); // no text: nothing is shown
    EXPECT_EQ(loadString(1), "");
}

} // namespace
