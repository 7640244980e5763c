#include "falvor/archive/archiver.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using falvor::ArchiveDirection;
using falvor::RunResult;
using testing_support::TempDir;
using Words = std::vector<std::string>;

namespace {

std::string installFake(const std::string& directory, const std::string& name)
{
    const std::string path = directory + "/" + name;
    fs::copy_file(FAKE_ARCHIVER, path, fs::copy_options::overwrite_existing);
    return path;
}

// Each run of the fake copy at `path`, as the words it was given.
std::vector<Words> runsOf(const std::string& path)
{
    std::vector<Words> runs;
    std::istringstream lines{testing_support::readFile(path + ".args")};
    for (std::string line; std::getline(lines, line);) {
        Words words;
        std::istringstream fields{line};
        for (std::string word; std::getline(fields, word, '\0');)
            words.push_back(word);
        runs.push_back(words);
    }
    return runs;
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_{name}
    {
        if (const char* old = std::getenv(name))
            previous_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// A program directory, an executable directory and one PATH directory.
struct Installation {
    TempDir programDir;
    TempDir executableDir;
    TempDir pathDir;

    falvor::ProgramSearch search() const { return {executableDir.path(), "/nonexistent::" + pathDir.path()}; }
    falvor::ArchiverSettings settings(int mode) const
    {
        falvor::ArchiverSettings s;
        s.mode = mode;
        s.customPackCommand = "Internal";
        s.customUnpackCommand = "Internal";
        s.programDirectory = programDir.path();
        return s;
    }
};

TEST(RunArchiver, PassesEachPathAsExactlyOneArgument)
{
    const Installation at;
    const std::string wuna = installFake(at.executableDir.path(), "WUNA");
    const std::string pkzip = installFake(at.executableDir.path(), "PkZip");
    const std::string archive = "/tmp/my \"odd\"; rm -rf x '%2'.QWK";
    const std::string directory = "/tmp/work dir;$(true)";

    EXPECT_TRUE(falvor::runArchiver(at.settings(1), ArchiveDirection::Unpack, archive, directory, at.search())
                    .succeeded());
    EXPECT_TRUE(falvor::runArchiver(at.settings(2), ArchiveDirection::Pack, archive, directory, at.search())
                    .succeeded());

    EXPECT_EQ(runsOf(wuna), (std::vector<Words>{{"-E", "-G", archive, "-P" + directory}}));
    EXPECT_EQ(runsOf(pkzip), (std::vector<Words>{{archive, directory}}));
}

TEST(RunArchiver, InternalUnpackRunsUnZipOfTheProgramDirectoryOnly)
{
    const Installation at;
    const std::string own = installFake(at.programDir.path(), "UnZip.Exe");
    const std::string besideUs = installFake(at.executableDir.path(), "UnZip.Exe");
    const std::string onPath = installFake(at.pathDir.path(), "UnZip.Exe");

    const RunResult result =
        falvor::runArchiver(at.settings(0), ArchiveDirection::Unpack, "/q/B.QWK", "/w", at.search());

    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.program, own);
    EXPECT_EQ(runsOf(own), (std::vector<Words>{{"/q/B.QWK", "/w"}}));
    EXPECT_FALSE(fs::exists(besideUs + ".args"));
    EXPECT_FALSE(fs::exists(onPath + ".args"));

    fs::remove(own);
    EXPECT_FALSE(falvor::runUnzip(at.programDir.path(), "/q/B.QWK", "/w").started());
}

TEST(RunArchiver, InternalPackRunsShrinkAndLowerCaseInternalUnpackIsAProgramName)
{
    const Installation at;
    const std::string shrink = installFake(at.executableDir.path(), "Shrink");
    installFake(at.programDir.path(), "UnZip.Exe");
    falvor::ArchiverSettings settings = at.settings(6);
    settings.customPackCommand = "internal";
    settings.customUnpackCommand = "internal";

    EXPECT_TRUE(falvor::runArchiver(settings, ArchiveDirection::Pack, "/r/B.REP", "/w/B.MSG", at.search())
                    .succeeded());
    EXPECT_EQ(runsOf(shrink), (std::vector<Words>{{"/r/B.REP", "/w/B.MSG"}}));

    const RunResult unpack = falvor::runArchiver(settings, ArchiveDirection::Unpack, "/r/B.REP", "/w", at.search());
    EXPECT_FALSE(unpack.started());
    EXPECT_EQ(unpack.program, "internal");
    EXPECT_FALSE(unpack.error.empty());
}

TEST(FindProgram, LooksBesideUsFirstInAnyCaseThenOnThePathAsNamed)
{
    const Installation at;
    const std::string besideUs = installFake(at.executableDir.path(), "pkzip");
    installFake(at.pathDir.path(), "PkZip");
    const std::string arj = installFake(at.pathDir.path(), "Arj");
    const std::string lha = installFake(at.pathDir.path(), "LHA");
    testing_support::writeFile(at.executableDir.file("LHA"), "not executable");

    EXPECT_EQ(falvor::findProgram("PkZip", at.search()), besideUs);
    EXPECT_EQ(falvor::findProgram("Arj", at.search()), arj);
    EXPECT_EQ(falvor::findProgram("ARJ", at.search()), std::nullopt);
    EXPECT_EQ(falvor::findProgram("LHA", at.search()), lha);
    // A path is taken as it is, or in another case in its own directory.
    EXPECT_EQ(falvor::findProgram(at.pathDir.path() + "/arj", at.search()), arj);
    EXPECT_EQ(falvor::findProgram(at.programDir.path() + "/Arj", at.search()), std::nullopt);
}

TEST(RunAndWait, ReportsWhatBecameOfTheProgram)
{
    const Installation at;
    const std::string fake = installFake(at.executableDir.path(), "fake");
    const std::string broken = at.executableDir.file("broken");
    testing_support::writeFile(broken, "neither a program nor a script");
    fs::permissions(broken, fs::perms::owner_all);

    const RunResult missing = falvor::runAndWait({"NoSuchArchiver", "x"}, at.search());
    EXPECT_EQ(missing.state, RunResult::State::NotStarted);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_EQ(falvor::runAndWait({"broken"}, at.search()).state, RunResult::State::NotStarted);
    EXPECT_EQ(falvor::runAndWait({}, at.search()).state, RunResult::State::NotStarted);

    {
        const ScopedEnv status{"FAKE_EXIT", "3"};
        const RunResult failed = falvor::runAndWait({"fake"}, at.search());
        EXPECT_EQ(failed.state, RunResult::State::Exited);
        EXPECT_EQ(failed.exitStatus, 3);
        EXPECT_FALSE(failed.succeeded());
    }
    {
        const ScopedEnv signal{"FAKE_SIGNAL", "15"};
        const RunResult killed = falvor::runAndWait({"fake"}, at.search());
        EXPECT_EQ(killed.state, RunResult::State::Signalled);
        EXPECT_EQ(killed.signalNumber, 15);
        EXPECT_FALSE(killed.succeeded());
    }
    const RunResult fine = falvor::runAndWait({"fake"}, at.search());
    EXPECT_TRUE(fine.succeeded());
    EXPECT_EQ(fine.program, fake);
}

TEST(RunAndWait, KeepsCallingTheWaitingHookUntilTheProgramEnds)
{
    const Installation at;
    const std::string fake = installFake(at.executableDir.path(), "fake");
    const ScopedEnv slow{"FAKE_SLEEP_MS", "300"};
    int calls = 0;

    const RunResult result = falvor::runAndWait({"fake", "slow"}, at.search(), [&] { ++calls; });

    EXPECT_TRUE(result.succeeded());
    EXPECT_GE(calls, 3);
    EXPECT_EQ(runsOf(fake), (std::vector<Words>{{"slow"}}));
}


TEST(RunAndWait, KeepsTheLastErrorLinesOfTheProgram)
{
    const Installation at;
    installFake(at.executableDir.path(), "fake");
    {
        const ScopedEnv lines{"FAKE_STDERR_LINES", "2"};
        const ScopedEnv status{"FAKE_EXIT", "9"};
        EXPECT_EQ(falvor::runAndWait({"fake"}, at.search()).errorOutput, "error 1\nerror 2");
    }
    {
        // Far more than is kept, and more than a pipe holds: the program
        // never blocks, and only whole last lines are kept.
        const ScopedEnv lines{"FAKE_STDERR_LINES", "100000"};
        const RunResult chatty = falvor::runAndWait({"fake"}, at.search());
        EXPECT_TRUE(chatty.succeeded());
        EXPECT_LE(chatty.errorOutput.size(), falvor::errorOutputLimit);
        EXPECT_TRUE(chatty.errorOutput.starts_with("error ")) << chatty.errorOutput.substr(0, 20);
        EXPECT_TRUE(chatty.errorOutput.ends_with("\nerror 100000"));
    }
    EXPECT_EQ(falvor::runAndWait({"fake"}, at.search()).errorOutput, "");
}

} // namespace
