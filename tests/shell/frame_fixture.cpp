#include "tests/shell/frame_fixture.h"

#include "falvor/resources/command_ids.h"
#include "falvor/config/configuration.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "platform/ui/command_dispatcher.h"
#include "platform/ui/user_dialogs.h"
#include "tests/session/session_fixture.h"
#include "tools/qwkgen/sample_packet.h"

#include <QCoreApplication>

#include <filesystem>

namespace frame_testing {

void processEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

FrameTest::FrameTest()
    : qwk{home.file("qwk")}
    , rep{home.file("rep")}
{
    platform::makeDirectory(qwk);
    platform::makeDirectory(rep);
}

void FrameTest::configure(const std::string& toolbarType)
{
    falvor::Configuration configuration;
    configuration.settings.toolbarType = toolbarType;
    configuration.settings.qwkPath = qwk;
    configuration.settings.repPath = rep;
    configuration.settings.fileOpenOnLoad = false;
    configuration.settings.useToolbox = false;
    ASSERT_TRUE(configuration.save().ok());
}

std::string FrameTest::makeSamplePacket(const std::string& path)
{
    testing_support::TempDir unpacked;
    EXPECT_TRUE(qwkgen::writeSamplePacket(unpacked.path()).ok());
    session_testing::ArchiveEntries entries;
    for (const auto& file : std::filesystem::directory_iterator{unpacked.path()})
        entries[file.path().filename().string()] = testing_support::readFile(file.path().string());
    session_testing::writeArchive(path, entries);
    return path;
}

falvor::FrameParts FrameTest::parts()
{
    falvor::FrameParts parts = falvor::defaultFrameParts();
    parts.archiver = [this](const falvor::Configuration&) {
        return session_testing::standInArchiver(archiverCalls, packingFails, [this] {
            if (whileArchiving)
                whileArchiving();
        });
    };
    // The packet file manager has tests of its own; here the packet comes
    // from the scripted file answer.
    parts.choosePacket = [this](QWidget* parent, falvor::Configuration&,
                                const std::string& packetDirectory) -> std::optional<std::string> {
        chosenFrom.push_back(packetDirectory);
        platform::FileDialogRequest request;
        request.directory = QString::fromStdString(packetDirectory);
        const auto chosen = platform::userDialogs().openFileName(parent, request);
        return chosen ? std::optional{chosen->toStdString()} : std::nullopt;
    };
    parts.startToolbox = [this](const std::string& programDirectory) { toolboxStarts.push_back(programDirectory); };
    return parts;
}

std::unique_ptr<falvor::MainFrame> FrameTest::start()
{
    auto frame = std::make_unique<falvor::MainFrame>(parts());
    frame->resize(800, 600);
    frame->show();
    processEvents();
    return frame;
}

std::string FrameTest::openSample(falvor::MainFrame& frame)
{
    const std::string packet = makeSamplePacket(platform::joinPath(qwk, "LIGHTHSE.QWK"));
    dialogs.answerFile(QString::fromStdString(packet));
    frame.commands().dispatch(command::OpenPacket);
    return packet;
}

} // namespace frame_testing
