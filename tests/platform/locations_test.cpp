#include "platform/base/locations.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Locations, FalvorHomeDecidesBothDirectories)
{
    testing_support::TempHome home;
    EXPECT_EQ(platform::windowsDirectory(), home.path());
    EXPECT_EQ(platform::defaultDataDirectory(), home.path());
}

TEST(Locations, WithoutFalvorHomeFollowsXdgAndHome)
{
    const std::string saved = std::getenv("FALVOR_HOME") ? std::getenv("FALVOR_HOME") : "";
    unsetenv("FALVOR_HOME");
    setenv("XDG_CONFIG_HOME", "/cfg/", 1);
    EXPECT_EQ(platform::windowsDirectory(), "/cfg/falvor");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/sysop", 1);
    EXPECT_EQ(platform::windowsDirectory(), "/home/sysop/.config/falvor");
    EXPECT_EQ(platform::defaultDataDirectory(), "/home/sysop/falvor");
    if (!saved.empty())
        setenv("FALVOR_HOME", saved.c_str(), 1);
}

TEST(Locations, PathHelpers)
{
    EXPECT_EQ(platform::withoutTrailingSeparator("/mail/"), "/mail");
    EXPECT_EQ(platform::withoutTrailingSeparator("D:\\MAIL\\"), "D:\\MAIL");
    EXPECT_EQ(platform::withoutTrailingSeparator("/"), "/");
    EXPECT_EQ(platform::joinPath("/mail", "Work"), "/mail/Work");
    EXPECT_EQ(platform::joinPath("/mail/", "Work"), "/mail/Work");
    EXPECT_EQ(platform::baseName("/qwk/BOARD.QWK"), "BOARD.QWK");
    EXPECT_EQ(platform::baseName("C:\\QWK\\BOARD.QWK"), "BOARD.QWK");
    EXPECT_EQ(platform::baseName("BOARD.QWK"), "BOARD.QWK");
}

} // namespace
