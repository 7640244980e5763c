#include "falvor/compose/text_import.h"

#include "falvor/compose/reply_editor.h"
#include "platform/base/files.h"
#include "platform/ui/packet_text.h"
#include "platform/ui/system_text.h"
#include "platform/ui/user_dialogs.h"

#include <QStringConverter>
#include <QStringList>

#include <cerrno>
#include <cstring>

namespace falvor {
namespace {

// Enough for a full editor in any encoding: the rest could not be shown.
constexpr std::size_t readLimit = std::size_t{ReplyEditor::textLimit} * 4;

QString decoded(const std::string& bytes)
{
    QStringDecoder utf8{QStringDecoder::Utf8};
    QString text = utf8(QByteArrayView{bytes.data(), static_cast<qsizetype>(bytes.size())});
    if (!utf8.hasError())
        return text;
    return platform::fromCp437(bytes);
}

} // namespace

QString importedText(const std::string& bytes)
{
    QStringList lines = decoded(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the file's own last line break
    QString text;
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

std::optional<std::string> chooseTextFile(QWidget* parent, const std::string& directory, std::size_t limit)
{
    platform::FileDialogRequest request;
    request.directory = platform::fromSystemText(directory);
    request.filters = {QStringLiteral("Text Files (*.txt)")};
    request.defaultSuffix = QStringLiteral("txt");
    const std::optional<QString> chosen = platform::userDialogs().openFileName(parent, request);
    if (!chosen)
        return std::nullopt;
    int error = 0;
    std::optional<std::string> bytes = platform::readFileBytes(platform::toSystemText(*chosen), limit, &error);
    if (!bytes)
        platform::messageBox(
            parent,
            QStringLiteral("Unable to read %1: %2").arg(*chosen, platform::fromSystemText(std::strerror(error))),
            QStringLiteral("Error"), platform::MessageIcon::Stop);
    return bytes;
}

void importTextFile(QWidget* parent, ReplyEditor& editor, const std::string& directory)
{
    if (const std::optional<std::string> bytes = chooseTextFile(parent, directory, readLimit)) {
        editor.insertText(importedText(*bytes));
        editor.setFocus();
    }
}

} // namespace falvor
