#include "platform/ui/scripted_dialogs.h"

namespace platform {
namespace {

// What a cautious user would answer: the way out that changes nothing.
Answer safeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return Answer::Ok;
    case MessageButtons::YesNo: return Answer::No;
    default: return Answer::Cancel;
    }
}

} // namespace

ScriptedDialogs::ScriptedDialogs()
{
    setUserDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setUserDialogs(nullptr);
}

void ScriptedDialogs::answer(Answer answer)
{
    script_.emplace_back(answer);
}

void ScriptedDialogs::answerDialog(int result)
{
    script_.emplace_back(DialogScript{[result](QDialog&) { return result; }});
}

void ScriptedDialogs::answerDialog(DialogScript script)
{
    script_.emplace_back(std::move(script));
}

void ScriptedDialogs::answerFile(std::optional<QString> path)
{
    script_.emplace_back(FileAnswer{std::move(path)});
}

void ScriptedDialogs::answerFont(std::optional<QFont> font)
{
    script_.emplace_back(FontAnswer{std::move(font)});
}

void ScriptedDialogs::answerPrint(bool accepted)
{
    script_.emplace_back(PrintAnswer{accepted});
}

template<typename T>
std::optional<T> ScriptedDialogs::next()
{
    if (script_.empty() || !std::holds_alternative<T>(script_.front())) {
        ++unexpected_;
        return std::nullopt;
    }
    T entry = std::get<T>(std::move(script_.front()));
    script_.pop_front();
    return entry;
}

Answer ScriptedDialogs::messageBox(QWidget*, const MessageBoxRequest& request)
{
    shown_.push_back({Kind::MessageBox, request.caption, request.text, request.icon, request.buttons});
    return next<Answer>().value_or(safeAnswer(request.buttons));
}

int ScriptedDialogs::execDialog(QDialog& dialog)
{
    shown_.push_back({Kind::Dialog, dialog.windowTitle(), QString::fromLatin1(dialog.metaObject()->className())});
    std::optional<DialogScript> script = next<DialogScript>();
    const int result = script ? (*script)(dialog) : int{QDialog::Rejected};
    dialog.setResult(result);
    return result;
}

std::optional<QString> ScriptedDialogs::openFileName(QWidget*, const FileDialogRequest& request)
{
    shown_.push_back({Kind::OpenFile, request.caption, request.fileName});
    std::optional<FileAnswer> entry = next<FileAnswer>();
    return entry ? entry->path : std::nullopt;
}

std::optional<QString> ScriptedDialogs::saveFileName(QWidget*, const FileDialogRequest& request)
{
    shown_.push_back({Kind::SaveFile, request.caption, request.fileName});
    std::optional<FileAnswer> entry = next<FileAnswer>();
    return entry ? entry->path : std::nullopt;
}

std::optional<QFont> ScriptedDialogs::chooseFont(QWidget*, const QFont& initial, bool)
{
    shown_.push_back({Kind::Font, {}, initial.family()});
    std::optional<FontAnswer> entry = next<FontAnswer>();
    return entry ? entry->font : std::nullopt;
}

bool ScriptedDialogs::printDialog(QWidget*, QPrinter&)
{
    shown_.push_back({Kind::Print, {}, {}});
    std::optional<PrintAnswer> entry = next<PrintAnswer>();
    return entry && entry->accepted;
}

void ScriptedDialogs::beep()
{
    ++beeps_;
}

} // namespace platform
