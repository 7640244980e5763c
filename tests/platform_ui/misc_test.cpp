#include "platform/base/cp437.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/display_check.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/packet_text.h"
#include "qt_app.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(ControlIds, ControlsAreFoundByIdAtAnyDepth)
{
    qtApp();
    QDialog dialog;
    auto* ok = new QPushButton{"&Ok", &dialog};
    auto* group = new QGroupBox{&dialog};
    auto* list = new QListWidget{group};
    auto* unnumbered = new QCheckBox{&dialog};
    setControlId(ok, 1);
    setControlId(list, 151);

    EXPECT_EQ(findControl(&dialog, 1), ok);
    EXPECT_EQ(findControl<QListWidget>(&dialog, 151), list);
    EXPECT_EQ(findControl<QPushButton>(&dialog, 151), nullptr); // wrong kind
    EXPECT_EQ(findControl(&dialog, 102), nullptr);
    EXPECT_EQ(controlId(list), 151);
    EXPECT_EQ(controlId(unnumbered), 0);

    std::vector<int> clicked;
    connectNumberedButtons(&dialog, [&](int id) { clicked.push_back(id); });
    ok->click();
    unnumbered->click();
    EXPECT_EQ(clicked, (std::vector<int>{1}));
}

// Every byte, the controls kept and those shown as pictures alike, reads
// as the character the UTF-8 conversion gives it.
TEST(PacketText, EveryCp437ByteShowsAsItsUtf8Character)
{
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    EXPECT_EQ(fromCp437(everyByte), QString::fromStdString(cp437ToUtf8(everyByte)));
}

TEST(DisplayCheck, AnyOfTheDisplayVariablesWillDo)
{
    auto check = [](std::map<std::string, std::string> env) {
        return missingDisplayMessage([&](const char* name) -> const char* {
            auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        });
    };
    const auto message = check({});
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->find('\n'), std::string::npos);
    EXPECT_NE(message->find("DISPLAY"), std::string::npos);
    EXPECT_TRUE(check({{"DISPLAY", ""}}).has_value());
    EXPECT_FALSE(check({{"DISPLAY", ":0"}}).has_value());
    EXPECT_FALSE(check({{"WAYLAND_DISPLAY", "wayland-0"}}).has_value());
    EXPECT_FALSE(check({{"QT_QPA_PLATFORM", "offscreen"}}).has_value());
}

TEST(OemFont, DejaVuMonoInCellsOfAboutEightByTwelve)
{
    qtApp();
    const QFont font = oemFixedFont();
    EXPECT_EQ(QFontInfo{font}.family(), "DejaVu Sans Mono");
    EXPECT_TRUE(QFontInfo{font}.fixedPitch());
    const QSize cell = characterCell(font);
    EXPECT_EQ(cell.width(), 8);
    EXPECT_GE(cell.height(), 12);
    EXPECT_LE(cell.height(), 15);
}

} // namespace
