#include "platform/ui/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace platform {
namespace {

constexpr int timeoutMs = 1000;

QByteArray lineOf(SingleInstance::Request request)
{
    return request == SingleInstance::Request::Raise ? QByteArrayLiteral("raise\n") : QByteArrayLiteral("close\n");
}

} // namespace

SingleInstance::SingleInstance(QString windowClass, QObject* parent)
    : QObject{parent}
    , windowClass_{std::move(windowClass)}
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& windowClass)
{
    const QString name = windowClass + QLatin1Char('-') + QString::number(::getuid());
    // The user's private runtime directory, where another user can neither
    // squat on the name nor reach the socket; the shared temporary
    // directory only when there is none.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? name : runtime + QLatin1Char('/') + name;
}

bool SingleInstance::notifyRunning(const QString& windowClass, Request request)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(windowClass));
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
    if (notifyRunning(windowClass_, Request::Raise))
        return false;
    const QString name = serverName(windowClass_);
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
    }
}

} // namespace platform
