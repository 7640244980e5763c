#pragma once

// One running program per user. The running instance listens on a local
// socket named after its window class and the user id; a second start
// connects, asks the first to come to the front, and ends. The same
// channel asks a program of another window class to close (the external
// toolbox at shutdown).

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Request { Raise, Close };

    explicit SingleInstance(QString windowClass, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is now the one instance; false when another instance
    // runs (it has then been asked to come to the front).
    bool claim();

    // "Falvor-1000" (window class and user id), in $XDG_RUNTIME_DIR when set.
    static QString serverName(const QString& windowClass);
    // Asks the instance of `windowClass` to act; false when none runs.
    static bool notifyRunning(const QString& windowClass, Request request);

signals:
    void raiseRequested();
    void closeRequested();

private:
    void readRequest();
    void readLines(QLocalSocket& client);

    QString windowClass_;
    QLocalServer* server_ = nullptr;
};

} // namespace platform
