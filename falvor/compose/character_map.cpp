#include "falvor/compose/character_map.h"

#include "platform/ui/user_dialogs.h"

#include <QProcess>

namespace falvor {

bool startCharacterMap(QWidget* parent, const QString& program)
{
    if (QProcess::startDetached(program, {}))
        return true;
    platform::messageBox(parent,
                         QStringLiteral("There was an error running CHARMAP.EXE.  Please be sure that it is in your "
                                        "Windows directory or in your path"),
                         QStringLiteral("Error"), platform::MessageIcon::Information);
    return false;
}

} // namespace falvor
