#pragma once

#include <QApplication>

// The one QApplication of the test program, made on first use and kept
// until the process ends.
inline QApplication& qtApp()
{
    static int argc = 1;
    static char name[] = "platform_ui_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication{argc, argv};
    return *app;
}

// Inherit first so the application exists before any widget member.
struct WithQtApp {
    WithQtApp() { qtApp(); }
};
