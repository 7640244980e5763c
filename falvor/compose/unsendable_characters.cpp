#include "falvor/compose/unsendable_characters.h"

#include "platform/base/cp437.h"
#include "platform/ui/user_dialogs.h"

#include <QStringList>

#include <string>

namespace falvor {
namespace {

constexpr char16_t dottedCircle = u'\u25CC'; // carries an accent shown on its own

// The characters one by one, an accent on the circle that stands for the
// letter it could not join.
QString listed(const std::u32string& characters)
{
    QStringList shown;
    for (const char32_t code : characters) {
        QString one = QString::fromUcs4(&code, 1);
        if (QChar::isMark(code))
            one.prepend(QChar{dottedCircle});
        shown.push_back(one);
    }
    return shown.join(QLatin1Char(' '));
}

} // namespace

bool sendDespiteLostCharacters(QWidget* parent, const QString& typed)
{
    // The same conversion the text goes through on its way to the packet.
    const std::u32string lost = platform::charactersWithoutCp437(typed.toStdString());
    if (lost.empty())
        return true;
    const QString question =
        QStringLiteral("These characters are not in the packet's character set and will be sent as \"?\":\n\n%1\n\n"
                       "Save the message anyway?")
            .arg(listed(lost));
    return platform::messageBox(parent, question, QStringLiteral("Reply"), platform::MessageIcon::Question,
                                platform::MessageButtons::YesNo)
        == platform::Answer::Yes;
}

} // namespace falvor
