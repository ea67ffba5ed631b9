// The picture exports' save dialog, opened by the BMP buttons of the curves and oscilloscope
// pages in folders whose entries block a reader: it lists the folder and paints.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "support/file_dialog_watch.h"
#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/pointer.h"
#include "ui/kit/save_dialog.h"

namespace {

class ExportDialogInBlockingFolders : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
    }
    void TearDown() override {
        SaveDialog1().FileName = KeptName;
        MainWindowTest::TearDown();
    }
    // The dialog is shared by the whole program: the other tests get back the name it held.
    QString KeptName = SaveDialog1().FileName;
};

TEST_F(ExportDialogInBlockingFolders, EachBmpButtonsDialogListsTheFolderAndPaints) {
    struct Page {
        const char* command; // the menu command that shows the page
        const char* button;  // its BMP button
    };
    const TFolderWithPipes pipes({"pipe.BMP", "pipe"}, {"Curve2.BMP"});
    for (const TBlockingFolder& folder : BlockingFolders(pipes, "Curve2.BMP"))
        for (const Page& page : {Page{"Curves1", "SpeedButton37"}, Page{"WaveForms1", "SpeedButton38"}}) {
            // The proposed name has no folder: the dialog opens in the current one.
            TCurrentFolder current(folder.Folder);
            find_control<QAction>(Form, page.command)->trigger();
            Settle();
            TRealFileDialogs dialogs;
            TFileDialogCloser closer(folder.Listed);
            {
                TWatchdog watchdog(std::chrono::seconds(20), "the picture export's save dialog");
                auto* button = find_control<QToolButton>(Form, page.button);
                ASSERT_TRUE(button->isVisible()) << page.button;
                QTest::mouseClick(button, Qt::LeftButton);
                Settle();
            }
            ExpectOneDialogListedAndPainted(dialogs, closer, folder);
        }
}

} // namespace
