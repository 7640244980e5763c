#include "falvor/shell/main_frame.h"
#include "platform/ui/display_check.h"
#include "platform/ui/message_window.h"
#include "platform/ui/single_instance.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto message = platform::missingDisplayMessage()) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }
    QApplication app{argc, argv};
    QApplication::setApplicationName(QStringLiteral("Falvor Reader"));
    platform::installQtPostScheduler();

    platform::SingleInstance instance{QStringLiteral("Falvor")};
    if (!instance.claim())
        return 0;

    falvor::MainFrame frame;
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, &frame, [&frame] {
        if (frame.isMinimized())
            frame.showNormal();
        frame.raise();
        frame.activateWindow();
    });
    frame.showAsConfigured();
    return app.exec();
}
