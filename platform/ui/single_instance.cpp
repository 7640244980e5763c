#include "platform/ui/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace platform {
namespace {

constexpr int timeoutMs = 1000;
// Hex digits of the data set's digest in the socket name.
constexpr qsizetype digestLength = 16;

QByteArray lineOf(SingleInstance::Request request)
{
    switch (request) {
    case SingleInstance::Request::Raise:
        return QByteArrayLiteral("raise\n");
    case SingleInstance::Request::Close:
        return QByteArrayLiteral("close\n");
    case SingleInstance::Request::Hide:
        return QByteArrayLiteral("hide\n");
    case SingleInstance::Request::Show:
        return QByteArrayLiteral("show\n");
    }
    return {};
}

} // namespace

SingleInstance::SingleInstance(QString windowClass, QString dataSet, QObject* parent)
    : QObject{parent}
    , windowClass_{std::move(windowClass)}
    , dataSet_{std::move(dataSet)}
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& windowClass, const QString& dataSet)
{
    QString name = windowClass + QLatin1Char('-') + QString::number(::getuid());
    if (!dataSet.isEmpty()) {
        const QByteArray digest = QCryptographicHash::hash(dataSet.toUtf8(), QCryptographicHash::Sha256);
        name += QLatin1Char('-') + QString::fromLatin1(digest.toHex().left(digestLength));
    }
    // The user's private runtime directory, where another user can neither
    // squat on the name nor reach the socket; the shared temporary
    // directory only when there is none.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? name : runtime + QLatin1Char('/') + name;
}

bool SingleInstance::notifyRunning(const QString& windowClass, Request request, const QString& dataSet)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(windowClass, dataSet));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(lineOf(request));
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::claim()
{
    if (server_ != nullptr)
        return true;
    if (notifyRunning(windowClass_, Request::Raise, dataSet_))
        return false;
    const QString name = serverName(windowClass_, dataSet_);
    // Nobody answered: a socket file left by a crashed instance is stale.
    QLocalServer::removeServer(name);
    auto* server = new QLocalServer{this};
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        delete server;
        return true; // run all the same rather than refuse to start
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
    return true;
}

void SingleInstance::readRequest()
{
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readLines(*client); });
        readLines(*client); // what arrived with the connection
    }
}

void SingleInstance::readLines(QLocalSocket& client)
{
    while (client.canReadLine()) {
        const QByteArray line = client.readLine().trimmed();
        if (line == "raise")
            emit raiseRequested();
        else if (line == "close")
            emit closeRequested();
        else if (line == "hide")
            emit hideRequested();
        else if (line == "show")
            emit showRequested();
    }
}

} // namespace platform
