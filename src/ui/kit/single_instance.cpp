#include "ui/kit/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <unistd.h>

namespace {
constexpr int kConnectWaitMs = 500;
constexpr int kTurnWaitMs = 5000;
constexpr int kClaimAttempts = 3;
constexpr char kActivate[] = "activate\n";

// Connecting found nobody behind the name: no socket at all, or one that no process serves.
bool NobodyServes(QLocalSocket::LocalSocketError error) {
    return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
}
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

bool TSingleInstance::Claim() {
    // Racing starts take turns between asking and listening, so that none of them finds the
    // socket of another that has not started listening yet. A lock whose holder died is taken
    // over; when the turn does not come, the start goes on as if it had.
    QLockFile turn(QDir(QDir::tempPath()).filePath(Name + QStringLiteral(".lock")));
    turn.tryLock(kTurnWaitMs);
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (HandOver())
            return false;
        if (Listen())
            return true;
    }
    // Neither answered nor free: run without taking later starts.
    return true;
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
    if (Server && Server->isListening())
        return true;
    if (!Server) {
        Server = new QLocalServer(this);
        // No access options: with them the server binds elsewhere and renames its socket over
        // whatever holds the name, a live instance's socket included. Without them a taken
        // name is reported, and the check below decides. The name is per user.
        Server->setSocketOptions(QLocalServer::NoOptions);
        AcceptActivations();
    }
    if (Server->listen(Name))
        return true;
    if (Server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // The name is taken. Only a socket that nobody serves may be removed; a live instance's
    // socket stays, and this start is not the one to listen.
    QLocalSocket probe;
    probe.connectToServer(Name);
    const bool answered = probe.waitForConnected(kConnectWaitMs);
    const QLocalSocket::LocalSocketError error = probe.error();
    probe.abort();
    if (answered || !NobodyServes(error))
        return false;
    QLocalServer::removeServer(Name);
    return Server->listen(Name);
}

void TSingleInstance::AcceptActivations() {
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
}
