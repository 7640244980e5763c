#pragma once

// The test double of the user-dialogs seam. It installs itself for its
// lifetime, answers every question from a script in the order given,
// records what was shown, and counts beeps. Nothing is ever shown, so no
// test can block on a modal window.
//
//     ScriptedDialogs dialogs;
//     dialogs.answer(Answer::Yes);
//     ... code under test asks "Close mail packet, are you sure?" ...
//     EXPECT_EQ(dialogs.shown().at(0).caption, "Close Mail Packet");
//     EXPECT_TRUE(dialogs.allAnswered());

#include "platform/ui/user_dialogs.h"

#include <QDialog>

#include <deque>
#include <functional>
#include <variant>
#include <vector>

namespace platform {

class ScriptedDialogs final : public UserDialogs {
public:
    enum class Kind { MessageBox, Dialog, OpenFile, SaveFile, Font, Print };

    struct Shown {
        Kind kind;
        QString caption;   // message box caption, dialog or file dialog title
        QString text;      // message box text; class name of a dialog; proposed file name
        MessageIcon icon = MessageIcon::None;
        MessageButtons buttons = MessageButtons::Ok;
    };

    // Acts on a dialog that is set up but not shown, answers its result.
    using DialogScript = std::function<int(QDialog&)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The script, one entry per question to come.
    void answer(Answer answer);
    void answerDialog(int result);
    void answerDialog(DialogScript script);
    void answerFile(std::optional<QString> path);
    void answerFont(std::optional<QFont> font);
    void answerPrint(bool accepted);

    const std::vector<Shown>& shown() const { return shown_; }
    int beeps() const { return beeps_; }
    // Every scripted answer was used, and nothing was asked without one.
    bool allAnswered() const { return script_.empty() && unexpected_ == 0; }
    // Questions that found no fitting answer at the head of the script;
    // they were answered Cancel, No or "nothing chosen".
    int unexpected() const { return unexpected_; }

    Answer messageBox(QWidget* parent, const MessageBoxRequest& request) override;
    int execDialog(QDialog& dialog) override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial, bool fixedPitchOnly) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    void beep() override;

private:
    struct FileAnswer {
        std::optional<QString> path;
    };
    struct FontAnswer {
        std::optional<QFont> font;
    };
    struct PrintAnswer {
        bool accepted;
    };
    using Entry = std::variant<Answer, DialogScript, FileAnswer, FontAnswer, PrintAnswer>;

    template<typename T>
    std::optional<T> next();

    std::deque<Entry> script_;
    std::vector<Shown> shown_;
    int beeps_ = 0;
    int unexpected_ = 0;
};

} // namespace platform
