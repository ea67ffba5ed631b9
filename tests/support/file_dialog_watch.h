#pragma once
// The program's real file dialogs, opened by a test and closed as a user closes them, in a
// folder that holds named pipes. A file dialog that reads a pipe to guess its type waits for a
// writer that never comes: the watchdog then ends the test program with a failure instead of
// letting it hang.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "ui/kit/dialogs.h"

// Ends the program with a failure when it is not released within the time given.
class TWatchdog final {
public:
    TWatchdog(std::chrono::seconds limit, const char* what)
        : Thread([this, limit, what] {
              std::unique_lock lock(Mutex);
              if (!Released.wait_for(lock, limit, [this] { return Done; })) {
                  std::fprintf(stderr, "FAILED: %s did not come back within %lld s\n", what,
                               static_cast<long long>(limit.count()));
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~TWatchdog() {
        {
            std::lock_guard lock(Mutex);
            Done = true;
        }
        Released.notify_all();
        Thread.join();
    }
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

private:
    std::mutex Mutex;
    std::condition_variable Released;
    bool Done = false;
    std::thread Thread;
};

// A temporary folder holding a named pipe under each name of pipes and an empty file under each
// name of files. A file dialog lists no pipes, but its model looks at every entry of the folder.
class TFolderWithPipes final {
public:
    TFolderWithPipes(std::initializer_list<const char*> pipes, std::initializer_list<const char*> files) {
        EXPECT_TRUE(Dir.isValid());
        for (const char* name : pipes)
            EXPECT_EQ(::mkfifo(QFile::encodeName(Path(name)).constData(), 0600), 0) << name;
        for (const char* name : files) {
            QFile file(Path(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        }
    }
    QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
    QString Folder() const { return QFileInfo(Dir.path()).absoluteFilePath(); }

private:
    QTemporaryDir Dir;
};

// Makes a folder the current one, where the file dialogs open for a name without a folder; the
// old current folder comes back at the end.
class TCurrentFolder final {
public:
    explicit TCurrentFolder(const QString& folder) : Previous(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
    }
    ~TCurrentFolder() { QDir::setCurrent(Previous); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    QString Previous;
};

// The folders a file dialog must open in without blocking, each with an entry it must list: one
// that holds named pipes, and /proc, whose kmsg blocks any reader until the kernel logs.
struct TBlockingFolder {
    QString Folder;
    QString Listed;
};
inline std::vector<TBlockingFolder> BlockingFolders(const TFolderWithPipes& pipes, const char* listed) {
    return {{pipes.Folder(), QString::fromLatin1(listed)}, {QStringLiteral("/proc"), QStringLiteral("self")}};
}

// Forwards the file dialogs to the program's own (Qt) service and answers every message box
// with Yes or OK, so that only the file dialogs are real.
class TRealFileDialogs final : public IDialogService {
public:
    TRealFileDialogs() : Replaced(&Dialogs()) {
        SetDialogService(nullptr);
        Real = &Dialogs();
        SetDialogService(this);
    }
    ~TRealFileDialogs() override { SetDialogService(Replaced); }
    TRealFileDialogs(const TRealFileDialogs&) = delete;
    TRealFileDialogs& operator=(const TRealFileDialogs&) = delete;

    QStringList Errors;
    int FileDialogs = 0;

    void ErrorBox(QWidget*, const QString& text) override { Errors << text; }
    MsgResult MessageDlg(QWidget*, const QString&, MsgKind, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter, const QString& defaultSuffix) override {
        ++FileDialogs;
        return Real->SaveFileName(parent, caption, proposed, filter, defaultSuffix);
    }
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter) override {
        ++FileDialogs;
        return Real->OpenFileName(parent, caption, proposed, filter);
    }
    bool ChooseFont(QWidget*, QFont&, QColor&) override { return false; }

private:
    IDialogService* Replaced;
    IDialogService* Real = nullptr;
};

// Waits, inside the file dialog's own event loop, until the dialog lists the entry called name of
// its folder, then paints it and closes it with Escape. What it saw stays for the test to check.
class TFileDialogCloser final {
public:
    explicit TFileDialogCloser(QString name) : Name(std::move(name)) {
        QObject::connect(&Poll, &QTimer::timeout, [this] { Look(); });
        Poll.start(20);
    }
    bool Listed = false;  // the entry was in the dialog's list
    bool Painted = false; // the dialog painted itself
    QString Folder;       // the folder the dialog showed

private:
    void Look() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        const bool loaded = Lists(*dialog, Name);
        if (!loaded && ++Tries < 500)
            return;
        Poll.stop();
        Listed = loaded;
        Folder = dialog->directory().absolutePath();
        const QImage shot = dialog->grab().toImage();
        Painted = !shot.isNull() && shot.width() > 100;
        QTest::keyClick(dialog, Qt::Key_Escape);
    }

    // Whether the dialog's visible file view holds a row of that name.
    static bool Lists(const QFileDialog& dialog, const QString& name) {
        for (const auto* view : dialog.findChildren<QAbstractItemView*>()) {
            const QString viewName = view->objectName();
            if (!view->isVisible() ||
                (viewName != QLatin1String("listView") && viewName != QLatin1String("treeView")))
                continue;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                if (view->model()->index(row, 0, view->rootIndex()).data().toString() == name)
                    return true;
        }
        return false;
    }

    QString Name;
    QTimer Poll;
    int Tries = 0;
};

// One file dialog was opened, in the folder, listed its entry and painted; no error box came.
inline void ExpectOneDialogListedAndPainted(const TRealFileDialogs& dialogs, const TFileDialogCloser& closer,
                                            const TBlockingFolder& folder) {
    const std::string where = folder.Folder.toStdString();
    EXPECT_EQ(dialogs.FileDialogs, 1) << where;
    EXPECT_EQ(closer.Folder, folder.Folder) << where;
    EXPECT_TRUE(closer.Listed) << where;
    EXPECT_TRUE(closer.Painted) << where;
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(" / ").toStdString();
}
