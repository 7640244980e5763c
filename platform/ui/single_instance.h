#pragma once

// One running program per user and data set. The running instance listens
// on a local socket named after its window class, the user id and the data
// set it works on (its settings directory); a second start on the same
// data set connects, asks the first to come to the front, and ends, while
// one on other files runs beside it. The same channel asks a program of
// another window class to close (the external toolbox at shutdown).

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // Hide and Show follow the frame's minimising and restoring (the
    // external toolbox).
    enum class Request { Raise, Close, Hide, Show };

    // `dataSet` names what the instance works on (empty: the user's one
    // instance of that class).
    explicit SingleInstance(QString windowClass, QString dataSet = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is now the one instance; false when another instance
    // runs (it has then been asked to come to the front).
    bool claim();

    // "Falvor-1000" (window class and user id), followed by a digest of the
    // data set when there is one (any path fits a socket name that way),
    // in $XDG_RUNTIME_DIR when set.
    static QString serverName(const QString& windowClass, const QString& dataSet = {});
    // Asks the instance of `windowClass` on `dataSet` to act; false when
    // none runs.
    static bool notifyRunning(const QString& windowClass, Request request, const QString& dataSet = {});

signals:
    void raiseRequested();
    void closeRequested();
    void hideRequested();
    void showRequested();

private:
    void readRequest();
    void readLines(QLocalSocket& client);

    QString windowClass_;
    QString dataSet_;
    QLocalServer* server_ = nullptr;
};

} // namespace platform
