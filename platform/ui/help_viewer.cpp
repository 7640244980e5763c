#include "platform/ui/help_viewer.h"

#include "platform/ui/user_dialogs.h"

#include <QDir>
#include <QTextBrowser>
#include <QUrl>

namespace platform {
namespace {

const QString helpFileName = QStringLiteral("FALVOR.HLP");

} // namespace

HelpViewer::HelpViewer(QString directory, QObject* parent)
    : QObject{parent}
    , directory_{std::move(directory)}
{
}

HelpViewer::~HelpViewer()
{
    delete window_;
}

QString HelpViewer::helpFilePath() const
{
    const QDir directory{directory_};
    const QStringList names = directory.entryList(QDir::Files);
    for (const QString& name : names) {
        if (name == helpFileName)
            return directory.filePath(name);
    }
    for (const QString& name : names) {
        if (name.compare(helpFileName, Qt::CaseInsensitive) == 0)
            return directory.filePath(name);
    }
    return {};
}

bool HelpViewer::showIndex()
{
    return showAnchor(QStringLiteral("index"));
}

bool HelpViewer::showHelpOnHelp()
{
    return showAnchor(QStringLiteral("using-help"));
}

bool HelpViewer::showContext(int context)
{
    return showAnchor(QStringLiteral("context-%1").arg(context));
}

bool HelpViewer::handleHelpCommand(int command)
{
    switch (command) {
    case IndexCommand: showIndex(); return true;
    case KeyboardCommand: showContext(KeyboardContext); return true;
    case UsingHelpCommand: showHelpOnHelp(); return true;
    default: return false;
    }
}

bool HelpViewer::showAnchor(const QString& anchor)
{
    const QString path = helpFilePath();
    if (path.isEmpty()) {
        messageBox(nullptr, QStringLiteral("The help file %1 was not found in %2.").arg(helpFileName, directory_),
                   QStringLiteral("Help"), MessageIcon::Information);
        return false;
    }
    if (!window_) {
        window_ = new QTextBrowser;
        window_->setWindowTitle(QStringLiteral("Falvor Help"));
        window_->setOpenExternalLinks(true);
        window_->resize(560, 480);
    }
    QUrl url = QUrl::fromLocalFile(path);
    url.setFragment(anchor);
    // The name does not say HTML, so the type is given.
    window_->setSource(url, QTextDocument::HtmlResource);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

} // namespace platform
