#include "platform/ui/display_check.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

constexpr const char* startAdvice = "; start it from a graphical session.";

const char* environment(const char* name)
{
    return std::getenv(name);
}

bool isSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

// The guard's state: a message handler is one process-wide function.
struct HeldMessages {
    std::string fatalLine;
    QtMessageHandler previous = nullptr;
    std::vector<QString> held;
};
HeldMessages* guarded = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", guarded->fatalLine.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    guarded->held.push_back(qFormatLogMessage(type, context, text));
}

} // namespace

std::optional<std::string> missingDisplayMessage(const EnvironmentLookup& lookup)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (isSet(lookup(variable)))
            return std::nullopt;
    }
    return std::string{"falvor: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)"} + startAdvice;
}

std::optional<std::string> missingDisplayMessage()
{
    return missingDisplayMessage(environment);
}

std::string unopenableDisplayMessage(const EnvironmentLookup& lookup)
{
    std::string named;
    if (const char* platformName = lookup("QT_QPA_PLATFORM"); isSet(platformName))
        named = std::string{"the display platform \""} + platformName + "\"";
    else if (const char* wayland = lookup("WAYLAND_DISPLAY"); isSet(wayland))
        named = std::string{"the Wayland display \""} + wayland + "\"";
    else
        named = std::string{"the display \""} + (isSet(lookup("DISPLAY")) ? lookup("DISPLAY") : "") + "\"";
    return "falvor: " + named + " cannot be opened" + startAdvice;
}

std::string unopenableDisplayMessage()
{
    return unopenableDisplayMessage(environment);
}

DisplayOpenGuard::DisplayOpenGuard(std::string message)
{
    guarded = new HeldMessages{std::move(message), nullptr, {}};
    guarded->previous = qInstallMessageHandler(holdMessage);
}

DisplayOpenGuard::~DisplayOpenGuard()
{
    release();
}

void DisplayOpenGuard::release()
{
    if (!active_)
        return;
    active_ = false;
    qInstallMessageHandler(guarded->previous);
    for (const QString& text : guarded->held)
        std::fprintf(stderr, "%s\n", qPrintable(text));
    delete guarded;
    guarded = nullptr;
}

} // namespace platform
