#pragma once

// What a write window and the composing dialogs need from the frame that
// holds them: the open packet and its reply store, the configuration, the
// application's shared text buffer and reply envelope, the reader font, the
// frame's insert/overwrite flag and the messages the frame answers.

#include <QFont>
#include <QRect>

#include <optional>

class QMdiArea;

namespace falvor {

class Configuration;
class PacketSession;
class TextBuffer;
struct ReplyEnvelope;

class WriteWindowHost {
public:
    virtual ~WriteWindowHost() = default;

    virtual PacketSession& session() = 0;
    virtual const Configuration& configuration() const = 0;
    virtual QFont readerFont() const = 0;

    // Carries quoted, edited and imported text into a new window.
    virtual TextBuffer& textBuffer() = 0;
    // The record the header dialog fills; each window keeps its own copy.
    virtual ReplyEnvelope& replyEnvelope() = 0;

    // The frame's one insert/overwrite flag (the Insert key toggles it).
    virtual bool overwriteMode() const = 0;

    // The write command state: "ACCWrite" and its commands.
    virtual void enterWriteState() = 0;
    // Replies were added to the store: the conference list shows new counts.
    virtual void repliesStored() = 0;
    virtual void showHelpContext(int context) = 0;

    // The user options dialog, where the rubber stamp text is kept; the
    // configuration is saved when it ends with OK.
    virtual void editUserOptions() = 0;

    // Where write windows live, and the part of it below the toolbar.
    virtual QMdiArea& mdiArea() = 0;
    virtual QRect workArea() const = 0;
    // The place saved for write windows, when windows open at saved places
    // and one was saved.
    virtual std::optional<QRect> savedWriteWindowPlace() const = 0;
};

} // namespace falvor
