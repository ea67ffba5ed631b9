// One running program per user, also when a socket is in the way: a live instance's socket is
// never taken away, a dead run's socket is.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ui/kit/single_instance.h"

namespace {

QString UniqueName(const char* what) {
    return QStringLiteral("corvane-test-%1-%2")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid());
}

// What a run that ended without closing its server leaves behind: a bound socket file that no
// process serves.
void LeaveDeadSocket(const QString& name) {
    const QByteArray path = QDir(QDir::tempPath()).filePath(name).toLocal8Bit();
    QFile::remove(QString::fromLocal8Bit(path));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));
}

} // namespace

TEST(SingleInstance, ALiveInstancesSocketIsNeverTakenOver) {
    // A second start that reaches the listening step (its question came too early to be
    // answered) must not remove the running instance's socket.
    const QString name = UniqueName("live");
    TSingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    TSingleInstance late(name);
    EXPECT_FALSE(late.Listen());

    QSignalSpy activation(&first, &TSingleInstance::ActivationRequested);
    TSingleInstance third(name);
    EXPECT_TRUE(third.HandOver());
    EXPECT_TRUE(activation.wait(2000));
}

TEST(SingleInstance, OfTwoClaimsOnlyTheFirstRuns) {
    const QString name = UniqueName("claims");
    TSingleInstance first(name);
    ASSERT_TRUE(first.Claim());
    QSignalSpy activation(&first, &TSingleInstance::ActivationRequested);
    TSingleInstance second(name);
    EXPECT_FALSE(second.Claim());
    EXPECT_TRUE(activation.wait(2000));
    EXPECT_EQ(activation.count(), 1);
}

TEST(SingleInstance, ASocketLeftByAnEndedRunIsReplaced) {
    const QString name = UniqueName("dead");
    LeaveDeadSocket(name);
    TSingleInstance start(name);
    ASSERT_TRUE(start.Claim());

    QSignalSpy activation(&start, &TSingleInstance::ActivationRequested);
    TSingleInstance later(name);
    EXPECT_FALSE(later.Claim());
    EXPECT_TRUE(activation.wait(2000));
}
