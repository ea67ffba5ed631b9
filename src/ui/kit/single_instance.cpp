#include "ui/kit/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {
constexpr int kConnectWaitMs = 500;
constexpr char kActivate[] = "activate\n";
} // namespace

QString DefaultInstanceName() {
    return QStringLiteral("corvane-%1").arg(static_cast<qulonglong>(::getuid()));
}

TSingleInstance::TSingleInstance(QString serverName, QObject* parent)
    : QObject(parent), Name(std::move(serverName)) {}

TSingleInstance::~TSingleInstance() {
    if (Server)
        Server->close();
}

bool TSingleInstance::HandOver() {
    QLocalSocket socket;
    socket.connectToServer(Name);
    if (!socket.waitForConnected(kConnectWaitMs))
        return false;
    socket.write(kActivate);
    socket.flush();
    socket.waitForBytesWritten(kConnectWaitMs);
    socket.disconnectFromServer();
    return true;
}

bool TSingleInstance::Listen() {
    if (Server)
        return true;
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(Name)) {
        // Nobody answered HandOver, so a socket file that is still there is stale.
        QLocalServer::removeServer(Name);
        if (!Server->listen(Name))
            return false;
    }
    connect(Server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = Server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            // Any message from a later start means "come to the front".
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                client->readAll();
                emit ActivationRequested();
            });
        }
    });
    return true;
}
