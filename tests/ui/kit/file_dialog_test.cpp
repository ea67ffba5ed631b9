// The program's file dialogs answer what the user types into them, in a folder with named pipes:
// the save dialog adds the default extension, the open dialog gives the file chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/file_dialog_watch.h"
#include "ui/kit/dialogs.h"

namespace {

// Types name into the open file dialog's name field and presses Enter, once the dialog shows.
class TTypeIntoFileDialog final {
public:
    explicit TTypeIntoFileDialog(QString name) : Name(std::move(name)) {
        QObject::connect(&Poll, &QTimer::timeout, [this] { Look(); });
        Poll.start(20);
    }

private:
    void Look() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        Poll.stop();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, Name);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QString Name;
    QTimer Poll;
};

TEST(FileDialogs, AnswerWhatTheUserTypes) {
    const TFolderWithPipes folder({"pipe.BMP", "pipe.txt"}, {"notes.TXT"});
    TCurrentFolder current(folder.Folder());
    TRealFileDialogs dialogs;
    TWatchdog watchdog(std::chrono::seconds(20), "the file dialogs");
    {
        TTypeIntoFileDialog user(QStringLiteral("picture"));
        EXPECT_EQ(Dialogs().SaveFileName(nullptr, QStringLiteral("Save As"), QStringLiteral("Curve1.BMP"),
                                         QStringLiteral("Windows Bitmap (*.BMP)"), QStringLiteral("BMP")),
                  folder.Path("picture.BMP"));
    }
    {
        TTypeIntoFileDialog user(QStringLiteral("notes.TXT"));
        EXPECT_EQ(Dialogs().OpenFileName(nullptr, QStringLiteral("Open"), QStringLiteral("readme.txt"),
                                         QStringLiteral("Text File (*.TXT *.txt)")),
                  folder.Path("notes.TXT"));
    }
    EXPECT_EQ(dialogs.FileDialogs, 2);
}

} // namespace
