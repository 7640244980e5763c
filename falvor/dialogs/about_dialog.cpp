#include "falvor/dialogs/about_dialog.h"

#include "falvor/resources/resources.h"
#include "platform/ui/user_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace falvor {
namespace {

constexpr const char* programVersion = "1.0";

} // namespace

void showAboutDialog(QWidget* parent)
{
    QDialog about{parent};
    about.setObjectName(QStringLiteral("About2"));
    about.setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout{&about};
    auto* picture = new QLabel{&about};
    picture->setPixmap(loadIcon(QStringLiteral("aaa")).pixmap(64, 64));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto* name =
        new QLabel{QStringLiteral("<b>Falvor Reader</b><br>Version %1<br>An offline reader for QWK mail packets")
                       .arg(QLatin1String(programVersion)),
                   &about};
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok, &about};
    QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    platform::execDialog(about);
}

} // namespace falvor
