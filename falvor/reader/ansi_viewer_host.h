#pragma once

// What an ANSI viewer needs from the frame that holds it.

namespace falvor {

class AnsiViewerHost {
public:
    virtual ~AnsiViewerHost() = default;

    // The frame's ANSI command state ("AnsiCOmmands"): the viewer became
    // the active window.
    virtual void enterAnsiState() = 0;
    // ANSIMaximized: viewers open maximised.
    virtual bool ansiMaximized() const = 0;
};

} // namespace falvor
