#pragma once

// What message navigation needs from the windows: questions, notices and
// the beep (the read window answers them with real dialogs, tests script
// them), and the windows that follow the reader from one conference to
// another.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace falvor {

class NavigationUi {
public:
    virtual ~NavigationUi() = default;

    // Yes/No with the question icon; true for Yes.
    virtual bool askYesNo(std::string_view caption, std::string_view text) = 0;
    // A notice with the information icon.
    virtual void showInformation(std::string_view caption, std::string_view text) = 0;
    virtual void beep() = 0;
    // The hourglass while a conference's list is built.
    virtual void setBusy(bool busy) = 0;
};

// Told after the cursor moved to another conference; the conference is
// already the packet's current one.
class ConferenceListener {
public:
    virtual ~ConferenceListener() = default;

    // `conference`: the table position; `indexPosition`: where the reader
    // stands, as the message index counts (its place in message order).
    virtual void conferenceChanged(std::size_t conference, std::int32_t indexPosition) = 0;
};

} // namespace falvor
