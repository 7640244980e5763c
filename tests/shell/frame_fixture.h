#pragma once

// A main frame on a temporary FALVOR_HOME, with scripted dialogs and the
// in-process stand-in archiver of the session tests.

#include "falvor/resources/command_ids.h"
#include "falvor/shell/main_frame.h"
#include "falvor/shell/frame_states.h"
#include "falvor/shell/packet_windows.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frame_testing {

namespace command = falvor::command;

class FrameTest : public WithQtApp, public testing::Test {
protected:
    FrameTest();

    // Settings and Falvor.Cfg as a configured program has them: packets in
    // qwk/, replies in rep/, no packet opened at start, no toolbox.
    void configure(const std::string& toolbarType = "Default");
    // The sample packet, archived for the stand-in archiver.
    std::string makeSamplePacket(const std::string& path);

    falvor::FrameParts parts();
    // A frame, shown, with its first paint done.
    std::unique_ptr<falvor::MainFrame> start();
    // Opens the sample packet through command 102.
    std::string openSample(falvor::MainFrame& frame);

    testing_support::TempHome home;
    std::string qwk, rep;
    platform::ScriptedDialogs dialogs;
    std::vector<std::string> archiverCalls;
    // Runs while the stand-in archiver "works", as events would.
    std::function<void()> whileArchiving;
    bool packingFails = false;
    // The directory each packet choice started in.
    std::vector<std::string> chosenFrom;
    // The program directories the toolbox was started from.
    std::vector<std::string> toolboxStarts;
};

void processEvents();

} // namespace frame_testing
