#pragma once
// One running program per user: the first start listens on a local socket, a later start
// connects, asks the first to come to the front, and ends.
#include <QObject>
#include <QString>

class QLocalServer;

// The per-user socket name of the program.
QString DefaultInstanceName();

class TSingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(QString serverName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The start-up's question: true when this start is the one to run (it now listens for later
    // starts), false when a running instance answered and has been asked to come to the front.
    // Starts at the same moment take turns, so exactly one of them runs.
    bool Claim();

    // True when a running instance answered; it has been asked to activate its window.
    bool HandOver();
    // Starts listening for later starts. A socket is replaced only when it is known to be left
    // behind by a run that ended: connecting to it finds no server. When a live instance answers
    // on it, nothing is removed and the answer is false.
    bool Listen();

signals:
    // A later start asked this instance to raise and activate its main window.
    void ActivationRequested();

private:
    void AcceptActivations();

    QString Name;
    QLocalServer* Server = nullptr;
};
