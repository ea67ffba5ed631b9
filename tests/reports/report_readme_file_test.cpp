// The ReadMe report on the recording back end: finding the file, asking for it, and paging it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <deque>
#include <optional>

#include "reports/report_pack.h"
#include "reports/report_readme.h"
#include "reports/rpform.h"
#include "support/dialog_recorder.h"
#include "ui/kit/busy_cursor.h"

namespace {

const QString kAsk = QStringLiteral("'ReadMe.TXT' cannot be found, do you want to try to find it?");
const QString kStillMissing = QStringLiteral("'ReadMe.TXT' still cannot be found.");

class ReadMeReport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        Previous = QDir::currentPath();
        for (const char* folder : {"run", "docs", "empty"})
            ASSERT_TRUE(QDir(Root.path()).mkdir(QString::fromLatin1(folder)));
        ASSERT_TRUE(QDir::setCurrent(Path("run")));
    }
    void TearDown() override {
        QDir::setCurrent(Previous);
        SetBusyCursor(false);
    }

    QString Path(const QString& relative) const { return Root.filePath(relative); }
    void Write(const QString& relative, const QByteArray& text) const {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Runs the report as the status window binds it and checks that the buffer is gone afterwards.
    std::vector<TReportPage> Run() {
        TReportForm form(nullptr);
        TReportStream stream;
        TReportFiler& filer = form.UseFiler();
        filer.Stream = &stream;
        filer.PaperSize = QSizeF(8.5, 11);
        filer.OnBeforePrint = [&](TBaseReport& r) {
            SetBusyCursor(true);
            BeforePrintReadMe(form, r);
            BusyAfterLoading = IsBusyCursor();
        };
        filer.OnPrintPage = [&](TBaseReport& r) { return PrintPageReadMe(form, r); };
        filer.OnAfterPrint = [&](TBaseReport& r) { AfterPrintReadMe(form, r); };
        filer.RunReport();
        EXPECT_EQ(static_cast<IReadMeRun&>(form).ReadMeBuffer(), nullptr);
        return stream.Pages;
    }

    // The text lines a page printed from the file (the body stands at x 1.0).
    static QStringList BodyLines(const TReportPage& page) {
        QStringList lines;
        for (const TReportItem& item : page.Items)
            if (item.What == TReportItem::Kind::Text && std::abs(item.At.x() - 1.0) < 1e-9)
                lines << item.Text;
        return lines;
    }

    QTemporaryDir Root;
    QString Previous;
    TDialogRecorder Recorder;
    bool BusyAfterLoading = true;
};

TEST_F(ReadMeReport, FindingTheFile) {
    struct Case {
        const char* what;
        std::optional<const char*> inRun; // a file in the current folder, by this name
        std::deque<MsgResult> answers;
        const char* chosen; // what the open dialog answers, relative to the test's folder
        QStringList messages;
        QString body; // the first line printed, empty when nothing was loaded
    };
    const Case cases[] = {
        {"any letter case in the current folder",
         "readme.txt",
         {},
         "",
         {},
         QStringLiteral("from the run folder")},
        {"the user does not look", std::nullopt, {MsgResult::No}, "", {kAsk}, QString()},
        {"the box closed", std::nullopt, {MsgResult::Cancel}, "", {kAsk}, QString()},
        // The name chosen does not matter, only its folder.
        {"found in the folder chosen",
         std::nullopt,
         {MsgResult::Yes},
         "docs/notes.txt",
         {kAsk},
         QStringLiteral("from the docs folder")},
        {"not in the folder chosen",
         std::nullopt,
         {MsgResult::Yes},
         "empty/notes.txt",
         {kAsk, kStillMissing},
         QString()},
        {"the dialog cancelled", std::nullopt, {MsgResult::Yes}, "", {kAsk}, QString()},
    };
    Write(QStringLiteral("docs/README.TXT"), "from the docs folder\n");
    Write(QStringLiteral("docs/notes.txt"), "the notes\n");
    Write(QStringLiteral("empty/notes.txt"), "the notes\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Path(QStringLiteral("run/readme.txt")));
        if (c.inRun)
            Write(QStringLiteral("run/") + QString::fromLatin1(*c.inRun), "from the run folder\n");
        Recorder.Messages.clear();
        Recorder.Kinds.clear();
        Recorder.LastProposed.clear();
        Recorder.Answers = c.answers;
        Recorder.OpenPath = *c.chosen ? Path(QString::fromLatin1(c.chosen)) : QString();

        const auto pages = Run();
        EXPECT_EQ(Recorder.Messages, c.messages);
        for (const MsgKind kind : Recorder.Kinds)
            EXPECT_EQ(kind, MsgKind::Confirmation);
        const bool dialogShown = !c.answers.empty() && c.answers.front() == MsgResult::Yes;
        EXPECT_EQ(Recorder.LastProposed, dialogShown ? QStringLiteral("readme.txt") : QString());
        EXPECT_FALSE(BusyAfterLoading);
        ASSERT_EQ(pages.size(), 1u);
        const QStringList body = BodyLines(pages[0]);
        EXPECT_EQ(body.value(0), c.body);
        // Furniture on every page, also when nothing was loaded.
        EXPECT_NE(pages[0].FindText(QStringLiteral("ReadMe.TXT")), nullptr);
        EXPECT_NE(pages[0].FindText(QStringLiteral("Page 1")), nullptr);
    }
}

TEST_F(ReadMeReport, AnEmptyFilePrintsOnePageOfFurniture) {
    Write(QStringLiteral("run/ReadMe.TXT"), "");
    const auto pages = Run();
    EXPECT_TRUE(Recorder.Messages.isEmpty());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(BodyLines(pages[0]).isEmpty());
    EXPECT_NE(pages[0].FindText(QStringLiteral("Corvane")), nullptr);
}

TEST_F(ReadMeReport, ALongFileRunsOnPageAfterPage) {
    QStringList lines;
    for (int k = 1; k <= 130; ++k)
        lines << QStringLiteral("Line %1 of the file").arg(k, 3, 10, QLatin1Char('0'));
    Write(QStringLiteral("run/ReadMe.TXT"), lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");

    const auto pages = Run();
    ASSERT_EQ(pages.size(), 3u);
    QStringList printed;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const TReportPage& page = pages[n];
        EXPECT_NE(page.FindText(QStringLiteral("Page %1").arg(n + 1)), nullptr) << n;
        const QStringList body = BodyLines(page);
        ASSERT_FALSE(body.isEmpty()) << n;
        const TReportItem* first = page.FindText(body.front());
        EXPECT_NEAR(first->At.y(), 1.5, 1e-9) << n;
        EXPECT_EQ(first->Font, (TReportFont{QStringLiteral("Times New Roman"), 10}));
        // A full page leaves one free line above the footers' line, no more.
        const double footer = page.FindText(QStringLiteral("Page %1").arg(n + 1))->At.y();
        const TReportItem* last = page.FindText(body.back());
        EXPECT_LE(last->At.y() + 1 / 6.0, footer + 1e-9) << n;
        if (n + 1 < pages.size()) {
            EXPECT_GT(last->At.y() + 2 / 6.0, footer) << n;
        }
        printed << body;
    }
    // Nothing printed twice or lost at a page break.
    EXPECT_EQ(printed, lines);
}

TEST_F(ReadMeReport, TextThatIsNotUtf8IsReadAsWindows1252) {
    struct Case {
        const char* What;
        QByteArray Bytes;
        QString First;
    };
    const Case cases[] = {
        {"Windows-1252 quotes, dash and trade mark", "\x93Quoted\x94 \x96 it\x92s Keldane\x99\r\n",
         QStringLiteral("\u201CQuoted\u201D \u2013 it\u2019s Keldane\u2122")},
        {"Latin letters",
         "Caf\xe9 \xb5"
         "F\n",
         QStringLiteral("Caf\u00e9 \u00b5F")},
        {"UTF-8",
         "\xe2\x80\x9cQuoted\xe2\x80\x9d \xc2\xb5"
         "F\n",
         QStringLiteral("\u201CQuoted\u201D \u00b5F")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Write(QStringLiteral("run/ReadMe.TXT"), c.Bytes);
        const auto pages = Run();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(BodyLines(pages[0]).value(0), c.First);
    }
}

TEST_F(ReadMeReport, AUtf8CharacterCutAtTheBufferEndKeepsTheTextUtf8) {
    // The buffer holds the file's first block; the last character in it is cut in two.
    QByteArray bytes = "\xc2\xb5"
                       "F first line\n";
    while (bytes.size() < TMemoBuf::MaxSize - 1)
        bytes += "x";
    bytes += "\xe2\x80\x9c and beyond the block";
    Write(QStringLiteral("run/ReadMe.TXT"), bytes);
    const auto pages = Run();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(BodyLines(pages[0]).value(0), QStringLiteral("\u00b5F first line"));
}

TEST_F(ReadMeReport, TheProgramsOwnReadMeIsFoundWhereItIsStarted) {
    // The start script runs the program from the folder that holds the sources.
    const QString root = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../.."));
    ASSERT_TRUE(QDir::setCurrent(root));
    const auto pages = Run();
    EXPECT_TRUE(Recorder.Messages.isEmpty()) << Recorder.Messages.join(" / ").toStdString();
    ASSERT_GE(pages.size(), 1u);
    const QStringList body = BodyLines(pages[0]);
    ASSERT_GT(body.size(), 20);
    EXPECT_TRUE(body.front().startsWith(QStringLiteral("Corvane")));
}

} // namespace
