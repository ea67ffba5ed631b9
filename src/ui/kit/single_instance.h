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

    // True when a running instance answered; it has been asked to activate its window.
    bool HandOver();
    // Starts listening for later starts (a socket left behind by a crashed run is replaced).
    bool Listen();

signals:
    // A later start asked this instance to raise and activate its main window.
    void ActivationRequested();

private:
    QString Name;
    QLocalServer* Server = nullptr;
};
