// The report chooser: its printer check, the preselection by the page shown, and the print and
// preview paths through the status window, with the shared printer writing PDF files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "reports/preview.h"
#include "reports/rpchoice.h"
#include "reports/rpform.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/printer.h"
#include "ui/kit/spin_edit.h"
#include "ui/main/main_report_snapshot.h"
#include "ui/main/main_scenarios.h"

namespace {
// The shared printer writes to a file while the test runs.
struct TSharedPdf {
    QTemporaryDir Dir;
    // Must be declared after Dir: members are initialised in the order of declaration, and the
    // path is built from the folder.
    QString Path = Dir.filePath("shared.pdf");
    TSharedPdf() { SharedPrinter().setOutputFileName(Path); }
    ~TSharedPdf() {
        // Drops a setup hook a test may have installed, whose captured locals end with that test.
        // The destructor body runs before the members are destroyed, so the printer lets go of the
        // path while the folder still exists.
        SetPrinterSetupForTests({});
        SharedPrinter().setOutputFileName(QString());
    }
};

int PdfPageCount(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives -1, which no page count can equal.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Counts the page objects in the raw bytes. The [^s] keeps out the "/Type /Pages" node of the
    // page tree, which would otherwise add one. Latin-1 maps each byte to one character, so binary
    // parts of the file do not disturb the search.
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// A press on one of the chooser's buttons, and the choice of a report by a click on its caption (a
// radio button takes clicks on its circle and text only).
void Press(const TPrintForm& chooser, const char* button) {
    // The click is handled before this returns. For preview and print the whole run with its modal
    // windows happens inside the call, so a TModalUser must already be ticking or nobody would
    // close them. The results can be checked straight afterwards.
    QTest::mouseClick(find_control<QToolButton>(chooser, button), Qt::LeftButton);
}
void Choose(const TPrintForm& chooser, const char* report) {
    auto* choice = find_control<QRadioButton>(chooser, report);
    // Aims 30 pixels from the left edge at half height, which is on the caption; the default
    // target, the middle of the widget, may lie to the right of a short caption.
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(30, choice->height() / 2));
}

// The chooser's status window or preview while it exists, found by its name; nullptr once it is
// gone.
template <class T> T* Window(const TPrintForm& chooser, const char* name) {
    // Looks at direct children only, so a control of the same name deeper inside another window is
    // not taken for it.
    return chooser.findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}
TReportForm* StatusWindow(const TPrintForm& chooser) {
    return Window<TReportForm>(chooser, "ReportForm");
}
TPreviewForm* PreviewWindow(const TPrintForm& chooser) {
    return Window<TPreviewForm>(chooser, "PreviewForm");
}

// Plays the user at the modal windows of a run: OK on the status window once the run has ended,
// Exit on the preview after noting what it shows.
struct TModalUser {
    QTimer Timer;
    QString Status;
    QPoint StatusCentre; // where the status window stood, on the screen
    QString PreviewLabel;
    QStringList PreviewTexts;
    int Previews = 0;
    // The lambda keeps references to this object and to the chooser. Declare it after the chooser,
    // so that it is destroyed first and its timer stops while the chooser is still there.
    explicit TModalUser(const TPrintForm& chooser) {
        // The timer fires within the nested event loops of the modal windows, which is what lets
        // it act while Press has not returned yet.
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this, &chooser] {
            TPreviewForm* const PreviewForm = PreviewWindow(chooser);
            TReportForm* const ReportForm = StatusWindow(chooser);
            // One window is answered per tick, the preview first. What it shows is read before the
            // click on Exit, because the window may be gone afterwards.
            if (PreviewForm && PreviewForm->isVisible()) {
                ++Previews;
                PreviewLabel = find_control<QLabel>(PreviewForm, "PageLabel")->text();
                const TReportStream* s = PreviewForm->Recording();
                if (s && !s->Pages.empty())
                    PreviewTexts = s->Pages.front().Texts();
                QTest::mouseClick(find_control<QToolButton>(PreviewForm, "SBDone"), Qt::LeftButton);
            } else if (ReportForm && ReportForm->isVisible() &&
                       find_control<QPushButton>(ReportForm, "BitBtn1")->text() == "OK") {
                // The same button cancels while the report is running, so waiting for the caption
                // "OK" keeps this user from canceling a run. Text and position are noted before
                // the click closes the window.
                Status = find_control<QLabel>(ReportForm, "Label1")->text();
                StatusCentre = ReportForm->frameGeometry().center();
                QTest::mouseClick(find_control<QPushButton>(ReportForm, "BitBtn1"), Qt::LeftButton);
            }
        });
        Timer.start();
    }
};
} // namespace

TEST(ReportChooser, LayoutAsLoaded) {
    TPrintForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Report Printing Options");
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(find_control<QLabel>(form, "Label1")->text(),
              "Corvane can print a report  for the current circuit or a copy of the ReadMe "
              "file or an order form for this or other Keldane products.");
    const char* names[] = {"RdCircuit", "RdOrderForm", "RdCurves", "RdReadMe", "RdScenario"};
    const char* captions[] = {"Amplifier Circuit Results", "Order Form", "Plate IV Curves", "ReadMe File",
                              "Scenario Data"};
    const QRadioButton* radios[5];
    // Filled in a loop of its own, so that the next loop can compare each button with the one
    // above it.
    for (int i = 0; i < 5; ++i)
        radios[i] = find_control<QRadioButton>(form, names[i]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(radios[i]->text(), captions[i]);
        EXPECT_TRUE(radios[i]->font().bold());
        // Without a host the circuit report, the first entry, is the one preselected.
        EXPECT_EQ(radios[i]->isChecked(), i == 0);
        if (i > 0) {
            EXPECT_GT(radios[i]->y(), radios[i - 1]->y());
        }
    }
    // Left to right.
    const char* buttons[] = {"SpeedButton1", "SpeedButton3", "SpeedButton4", "SpeedButton2"};
    // The number in a button's name does not give its place: SpeedButton2 is Exit, at the far
    // right, and SpeedButton3 is Print. The other tests press the buttons by these names.
    const char* buttonCaptions[] = {"Pre&view", "&Print", "&Setup", "E&xit"};
    for (int i = 0; i < 4; ++i) {
        const auto* button = find_control<QToolButton>(form, buttons[i]);
        EXPECT_EQ(button->text(), buttonCaptions[i]);
        if (i > 0) {
            EXPECT_GT(button->x(), find_control<QToolButton>(form, buttons[i - 1])->x());
        }
    }
}

TEST(ReportChooser, WithoutAPrinterTheMessageComesAndTheChooserCloses) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    TDialogRecorder dialogs;
    TPrintForm form(nullptr);
    // If the chooser stayed open, this would close it as accepted, and the check for Rejected
    // would fail where the test would otherwise hang. With the form as context the timer is
    // dropped when the form is destroyed.
    QTimer::singleShot(3000, &form, &QDialog::accept); // a hang guard only
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_EQ(
        dialogs.Messages,
        QStringList{"You must fisrt install a printer in the Windows' \"Default Printer\" dialog box."});
    EXPECT_EQ(dialogs.Kinds, QList<MsgKind>{MsgKind::Confirmation});
}

class ReportChooserMain : public MainWindowTest {};

TEST_F(ReportChooserMain, PreselectionFollowsThePageShown) {
    TSharedPdf pdf;
    TDialogRecorder dialogs;
    TMainForm& main = Open();
    struct Case {
        const char* Page;
        const char* Command;
        bool Curves;
    };
    // Curves comes up a second time after other pages, so a choice kept from an earlier chooser
    // would be noticed.
    const Case cases[] = {{"curves", "Curves1", true},
                          {"schematic", "Schematic1", false},
                          {"wave forms", "WaveForms1", false},
                          {"curves again", "Curves1", true},
                          {"results only", "Results1", false}};
    for (const Case& c : cases) {
        find_control<QAction>(main, c.Command)->trigger();
        // Host and chooser are made anew for each case, after the page has changed, so that the
        // preselection is made from the page now shown.
        TMainReportHost host(main);
        TPrintForm form(&host, &main);
        // Shown without exec(), so the test goes on; the events are processed to let the work done
        // on showing take place before the checks.
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(find_control<QRadioButton>(form, "RdCurves")->isChecked(), c.Curves) << c.Page;
        EXPECT_EQ(find_control<QRadioButton>(form, "RdCircuit")->isChecked(), !c.Curves) << c.Page;
        EXPECT_TRUE(form.isVisible()) << c.Page;
        form.close();
    }
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// The reports that print the main window's circuit get it from the window the chooser was opened
// over, each when it lays out its page.
TEST_F(ReportChooserMain, EachReportPrintsTheMainWindowsCircuit) {
    TSharedPdf pdf;
    TDialogRecorder dialogs;
    TMainForm& main = Open();
    // Fills slot 1, because the scenario report prints stored slots and would have no tube name to
    // show otherwise.
    StoreScenario(main, 1, nullptr);
    const QString tube = main.CmbBxTubeText();
    // An empty name would weaken the scenario case: the empty slots print empty texts, and one of
    // those would then match.
    ASSERT_FALSE(tube.isEmpty());
    // Declared before the form, which holds a pointer to it, so the host is destroyed after the
    // form.
    TMainReportHost host(main);
    TPrintForm form(&host, &main);
    form.show();
    QApplication::processEvents();
    struct Case {
        const char* Report;
        const char* Choice;
        QString Expected;
    };
    // Each expected string has to equal one complete text of the page, since contains() on a
    // string list compares whole entries. With two tubes the circuit report must hold the name
    // followed by " x 2".
    const Case cases[] = {
        {"circuit", "RdCircuit",
         tube + QStringLiteral(" x ") + find_control<TSpinEdit>(main, "UnitsSpnEdt")->Text()},
        {"curves", "RdCurves", QStringLiteral("Maximum Ratings per ") + tube},
        {"scenario", "RdScenario", tube},
    };
    for (const Case& c : cases) {
        Choose(form, c.Choice);
        ASSERT_TRUE(find_control<QRadioButton>(form, c.Choice)->isChecked()) << c.Report;
        // A new user for each report starts again with no previews and no texts, so nothing noted
        // for the previous report can satisfy the checks.
        TModalUser user(form);
        Press(form, "SpeedButton1");
        EXPECT_EQ(user.Previews, 1) << c.Report;
        EXPECT_TRUE(user.PreviewTexts.contains(c.Expected))
            << c.Report << ": " << user.PreviewTexts.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST(ReportChooser, PreviewRecordsTheChosenReportAndShowsIt) {
    TSharedPdf pdf;
    TDialogRecorder dialogs;
    TPrintForm form(nullptr);
    Choose(form, "RdOrderForm");
    TModalUser user(form);
    Press(form, "SpeedButton1");
    EXPECT_EQ(user.Status, "\nReport Completed!");
    EXPECT_EQ(user.Previews, 1);
    EXPECT_EQ(user.PreviewLabel, "Page 1 of 1");
    EXPECT_TRUE(user.PreviewTexts.contains("Order Form"));
    // Everything of the press is gone again; nothing went to the printer.
    EXPECT_EQ(StatusWindow(form), nullptr);
    EXPECT_EQ(PreviewWindow(form), nullptr);
    EXPECT_FALSE(IsBusyCursor());
    // The shared printer is set to this path, so a missing file shows that the preview was
    // recorded without printing.
    EXPECT_FALSE(QFile::exists(pdf.Path));
    EXPECT_TRUE(dialogs.Errors.isEmpty());

    // The chooser stays for another run with another choice.
    Choose(form, "RdCurves");
    Press(form, "SpeedButton1");
    // The same user is still ticking and its count goes on, hence 2 after the second run.
    EXPECT_EQ(user.Previews, 2);
    EXPECT_EQ(user.PreviewLabel, "Page 1 of 1");
}

TEST(ReportChooser, SetupThenPrintPrintsOnThePrinterChosen) {
    TSharedPdf pdf;
    TDialogRecorder dialogs;
    const QString chosen = pdf.Dir.filePath("chosen.pdf");
    // Stands in for the setup dialog: it changes the printer it is given and returns true as if
    // the user had accepted.
    SetPrinterSetupForTests([&](QPrinter& printer) {
        printer.setOutputFileName(chosen);
        return true;
    });
    TPrintForm form(nullptr);
    Choose(form, "RdOrderForm");
    Press(form, "SpeedButton4");
    // Needed only from here on: with the hook in place the setup press opens no window to answer.
    TModalUser user(form);
    Press(form, "SpeedButton3");
    EXPECT_EQ(user.Status, "\nReport Completed!");
    EXPECT_EQ(user.Previews, 0);
    // The page must be in the file named during setup, and the next check makes sure that the
    // earlier path was not written as well.
    EXPECT_EQ(PdfPageCount(chosen), 1);
    EXPECT_FALSE(QFile::exists(pdf.Path));
    EXPECT_EQ(StatusWindow(form), nullptr);
    EXPECT_FALSE(IsBusyCursor());
    EXPECT_EQ(SharedPrinter().docName(), "Test Report");
}

TEST(ReportChooser, ExitClosesTheChooser) {
    TSharedPdf pdf;
    TPrintForm form(nullptr);
    form.show();
    QApplication::processEvents();
    Press(form, "SpeedButton2");
    EXPECT_FALSE(form.isVisible());
}

namespace {
// Presses Cancel on the status window while the ReadMe report asks for its file, then answers No.
struct TCancelAtQuestion final : IDialogService {
    QStringList Messages;
    // While this is null the question is just answered No and nothing is canceled. The tests set
    // it once the chooser exists, because the service is installed before the chooser is built.
    const TPrintForm* Chooser = nullptr; // whose status window is answered
    TCancelAtQuestion() { SetDialogService(this); }
    ~TCancelAtQuestion() override { SetDialogService(nullptr); }
    void ErrorBox(QWidget*, const QString& text) override { Messages << text; }
    // Called from within the running report, so the click reaches the status window in the middle
    // of the run. The report then gets its answer and has to end as canceled.
    MsgResult MessageDlg(QWidget*, const QString& text, MsgKind, MsgButtons) override {
        Messages << text;
        TReportForm* const ReportForm = Chooser ? StatusWindow(*Chooser) : nullptr;
        // Once the caption is "OK" the run is over, and a press would close the window where it
        // should cancel.
        if (ReportForm && find_control<QPushButton>(ReportForm, "BitBtn1")->text() != "OK")
            QTest::mouseClick(find_control<QPushButton>(ReportForm, "BitBtn1"), Qt::LeftButton);
        return MsgResult::No;
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool ChooseFont(QWidget*, QFont&, QColor&) override { return false; }
};

// Runs the test in an empty folder, so no ReadMe.TXT is found.
struct TEmptyCurrentFolder {
    QTemporaryDir Dir;
    // Read before the constructor body changes the folder. The destructor goes back before Dir is
    // destroyed, so the process does not stand in a folder that is being removed.
    QString Before = QDir::currentPath();
    TEmptyCurrentFolder() { QDir::setCurrent(Dir.path()); }
    ~TEmptyCurrentFolder() { QDir::setCurrent(Before); }
};
} // namespace

TEST(ReportChooser, CanceledRecordingOpensNoPreview) {
    TSharedPdf pdf;
    TEmptyCurrentFolder folder;
    TCancelAtQuestion dialogs;
    TPrintForm form(nullptr);
    dialogs.Chooser = &form;
    Choose(form, "RdReadMe");
    TModalUser user(form);
    Press(form, "SpeedButton1");
    // One question and no further message: canceling must not bring up an error box.
    EXPECT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(user.Status, "\nReport Canceled!");
    EXPECT_EQ(user.Previews, 0);
    EXPECT_EQ(StatusWindow(form), nullptr);
    EXPECT_FALSE(IsBusyCursor());

    // Not canceled: the ReadMe report without its file previews one page of furniture.
    {
        // Takes over the questions for this block, so the second run gets its No without a press
        // on Cancel.
        TDialogRecorder plain;
        plain.Answers.push_back(MsgResult::No);
        Press(form, "SpeedButton1");
    }
    EXPECT_EQ(user.Status, "\nReport Completed!");
    // The canceled run added nothing to the count, so this one preview belongs to the second run.
    EXPECT_EQ(user.Previews, 1);
    EXPECT_EQ(user.PreviewLabel, "Page 1 of 1");
    EXPECT_TRUE(user.PreviewTexts.contains("ReadMe.TXT"));
}

TEST(ReportChooser, ChooserAndStatusWindowStandInTheMiddleOfTheScreen) {
    TSharedPdf pdf;
    TDialogRecorder dialogs;
    // The parent sits in a corner: centring on it would put the windows there.
    QWidget parent;
    parent.setGeometry(0, 0, 240, 160);
    parent.show();
    QApplication::processEvents();
    // The available geometry leaves out areas such as a task bar, so this can differ from the
    // middle of the full screen.
    const QPoint middle = parent.screen()->availableGeometry().center();
    TPrintForm form(nullptr, &parent);
    form.show();
    QApplication::processEvents();
    // Allows two pixels in x and y together, as halving odd sizes rounds the centre.
    EXPECT_LE((form.frameGeometry().center() - middle).manhattanLength(), 2);
    Choose(form, "RdOrderForm");
    TModalUser user(form);
    Press(form, "SpeedButton3");
    EXPECT_EQ(user.Status, "\nReport Completed!");
    // The status window is gone by now, so the centre noted by the user just before pressing OK is
    // compared.
    EXPECT_LE((user.StatusCentre - middle).manhattanLength(), 2);
}

TEST(ReportChooser, CanceledPrintLeavesNoFile) {
    TSharedPdf pdf;
    TEmptyCurrentFolder folder;
    TCancelAtQuestion dialogs;
    TPrintForm form(nullptr);
    dialogs.Chooser = &form;
    form.show();
    QApplication::processEvents();
    Choose(form, "RdReadMe");
    TModalUser user(form);
    Press(form, "SpeedButton3");
    EXPECT_EQ(user.Status, "\nReport Canceled!");
    // Printing would go to this path, so canceling must not leave even a partly written file
    // there.
    EXPECT_FALSE(QFile::exists(pdf.Path));
    EXPECT_EQ(StatusWindow(form), nullptr);
}
