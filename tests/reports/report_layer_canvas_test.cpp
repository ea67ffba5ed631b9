// The report canvas: positions in inches, line heights, the print area, the memo paging and the
// order of a run's events, on the recording back end.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <stdexcept>

#include "platform/errors.h"
#include "reports/report_pack.h"

namespace {
// Positions are sums of doubles in inches, so they are compared with this slack for rounding; it
// is far below one device pixel.
constexpr double kEps = 1e-9;

// A recording run on letter paper; layout is the print event.
struct TRecordedRun {
    // Declared before Filer, which keeps a pointer to it, so it is destroyed after Filer. Copying
    // or moving the struct would leave the new Filer pointing at the old Stream.
    TReportStream Stream;
    TReportFiler Filer;
    // Sets the run up without starting it. Locals that a layout captures by reference get their
    // values during Run, so tests read them after that call.
    explicit TRecordedRun(std::function<void(TBaseReport&)> layout) {
        Filer.PaperSize = QSizeF(8.5, 11);
        Filer.Stream = &Stream;
        Filer.OnPrint = std::move(layout);
    }
    void Run() { Filer.RunReport(); }
};

// The reference points into the recording, so it must not be used after the stream is filled
// again. A missing text throws because a fatal gtest assertion cannot be used in a function that
// returns a value; the exception still fails the test.
const TReportItem& Text(const TReportStream& s, const QString& text, int page = 0) {
    const TReportItem* item = s.Pages.at(std::size_t(page)).FindText(text);
    if (!item)
        throw std::runtime_error(("no text " + text).toStdString());
    return *item;
}
} // namespace

TEST(ReportCanvas, TextPositionsFollowBaselineLineHeightAndCursor) {
    // The font measurements are taken inside the run and reused in the expectations, so the test
    // does not depend on the exact metrics of the installed fonts.
    double descent10 = 0, descent18 = 0, width = 0;
    TRecordedRun run([&](TBaseReport& r) {
        r.MarginTop = 1.25;
        r.SetFont("Arial", 18);
        descent18 = r.FontDescent();
        // Home works from the font in force, so the 18-point font has to be set first.
        r.Home();
        r.PrintLeftAt("home", 0.5);
        r.SetFont("Arial", 10);
        descent10 = r.FontDescent();
        width = r.TextWidth("right");
        // The 10-point font is already set here, so the step is 10/60 inch and not the 18/60 of
        // the line being left.
        r.NewLine();
        r.PrintRightAt("right", 4.0);
        // Carries on from the cursor, which the right-aligned text left at its right edge, 4.0.
        r.PrintTabbed("after");
        r.PrintCenterAt("centre", 5.5);
        r.PrintXY(2.0, 3.0, "xy");
        // Starts where "xy" ended and then moves down one line, which is why "next" is expected at
        // 3.0 + 10/60.
        r.PrintTabbedLine("line");
        r.PrintLeftAt("next", 1.0);
    });
    run.Run();
    const TReportStream& s = run.Stream;
    ASSERT_EQ(s.Pages.size(), 1u);
    // Home: one line (18/60 inch) below the top of the print area, less the descent.
    const double home = 1.25 + 18 / 60.0 - descent18;
    EXPECT_NEAR(Text(s, "home").At.y(), home, kEps);
    EXPECT_NEAR(Text(s, "home").At.x(), 0.5, kEps);
    // NewLine moves by the line height of the font then in force.
    EXPECT_NEAR(Text(s, "right").At.y(), home + 10 / 60.0, kEps);
    // At holds the left end of the baseline whatever the alignment, so the right edge is found by
    // adding the width.
    EXPECT_NEAR(Text(s, "right").At.x() + width, 4.0, kEps);
    EXPECT_NEAR(Text(s, "after").At.x(), 4.0, kEps);
    const TReportItem& centre = Text(s, "centre");
    EXPECT_NEAR(centre.At.x() + centre.Width / 2, 5.5, kEps);
    EXPECT_NEAR(Text(s, "xy").At.y(), 3.0, kEps);
    EXPECT_NEAR(Text(s, "line").At.x(), Text(s, "xy").At.x() + Text(s, "xy").Width, kEps);
    EXPECT_NEAR(Text(s, "next").At.y(), 3.0 + 10 / 60.0, kEps);
    // With a descent of zero the check on "home" could not tell whether the descent had been
    // subtracted.
    EXPECT_GT(descent10, 0);
    EXPECT_LT(descent10, descent18);
}

TEST(ReportCanvas, FontsStylesAndPensAsTheLayoutSetThem) {
    TRecordedRun run([](TBaseReport& r) {
        r.SetFont("Times New Roman", 12);
        r.SetBold(true);
        r.SetItalic(true);
        r.PrintLeftAt("styled", 1);
        // A size of zero drops the whole call, not just the size: the face name, bold and italic
        // of the previous font all stay.
        r.SetFont("Arial", 0); // ignored
        r.PrintLeftAt("still", 1);
        r.SetFont("Arial", 8); // plain again
        // Set after "styled" is printed; each text item records the mode in force when it was
        // printed, so the earlier one stays transparent.
        r.TextBKMode = TBKMode::bkOpaque;
        r.PrintLeftAt("plain", 1);
        r.MoveTo(1, 1);
        r.LineTo(2, 3);
        // Changing the pen leaves the pen position alone, so the next line still starts at (2, 3).
        r.SetPen(clNavy, TPenStyle::psDot, -2, TPenMode::pmCopy);
        r.LineTo(4, 3);
        r.Rectangle(4, 7.3, 8, 9.81);
    });
    run.Run();
    const TReportPage& page = run.Stream.Pages.at(0);
    EXPECT_EQ(Text(run.Stream, "styled").Font, (TReportFont{"Times New Roman", 12, true, true, false}));
    EXPECT_EQ(Text(run.Stream, "still").Font, (TReportFont{"Times New Roman", 12, true, true, false}));
    EXPECT_EQ(Text(run.Stream, "plain").Font, (TReportFont{"Arial", 8, false, false, false}));
    EXPECT_TRUE(Text(run.Stream, "plain").Opaque);
    EXPECT_FALSE(Text(run.Stream, "styled").Opaque);

    std::vector<const TReportItem*> shapes;
    // The collected pointers refer to elements of page.Items and hold because the page does not
    // change after the run.
    for (const TReportItem& item : page.Items)
        if (item.What != TReportItem::Kind::Text)
            shapes.push_back(&item);
    ASSERT_EQ(shapes.size(), 3u);
    // The run starts with a black, solid, one-pixel pen; the pen position follows each line.
    EXPECT_EQ(shapes[0]->Pen, TReportPen{});
    EXPECT_EQ(shapes[0]->At, QPointF(1, 1));
    EXPECT_EQ(shapes[0]->To, QPointF(2, 3));
    EXPECT_EQ(shapes[1]->At, QPointF(2, 3));
    EXPECT_EQ(shapes[1]->Pen, (TReportPen{clNavy, TPenStyle::psDot, -2, TPenMode::pmCopy}));
    EXPECT_EQ(shapes[2]->What, TReportItem::Kind::Rectangle);
    // The arguments of Rectangle are two opposite corners, not a corner and a size: this one is 4
    // inches wide and 2.51 high.
    EXPECT_EQ(shapes[2]->Rect(), QRectF(QPointF(4, 7.3), QPointF(8, 9.81)));
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
}

TEST(ReportCanvas, PrintAreaLinesLeftAndJustifiedFooters) {
    double descent = 0;
    int atTop = 0, atBottom = 0, below = 0;
    double pulled = 0;
    TRecordedRun run([&](TBaseReport& r) {
        r.MarginTop = 1.0;
        r.MarginBottom = 0.75;
        r.SetFont("Times New Roman", 10);
        descent = r.FontDescent();
        r.YPos = 1.5;
        atTop = r.LinesLeft();
        // Justified text goes on the bottom line of the print area whatever YPos is, so all three
        // share one baseline although YPos is 1.5.
        r.PrintJustified("centre", pjCenter);
        r.PrintJustified("left", pjLeft);
        r.PrintJustified("right", pjRight);
        // The lowest baseline whose descent still fits above the area's bottom; one line can be
        // printed here.
        r.YPos = 10.25 - descent; // on the bottom line
        atBottom = r.LinesLeft();
        // Already past the bottom at 10.25, so the count must be zero and not negative.
        r.YPos = 10.3;
        below = r.LinesLeft();
        // YPos is 10.3, beyond the new bottom, so it is set to exactly 10.0, with no descent taken
        // off.
        r.SetAreaBottom(10.0); // pulls the position up
        pulled = r.YPos;
        r.PrintJustified("footer", pjLeft);
    });
    run.Run();
    const TReportStream& s = run.Stream;
    // 11 - 0.75 leaves the bottom at 10.25; lines of 1/6 inch from 1.5 + descent.
    EXPECT_EQ(atTop, 1 + int((10.25 - 1.5 - descent) * 6 + 1e-9));
    EXPECT_EQ(atBottom, 1);
    EXPECT_EQ(below, 0);
    EXPECT_NEAR(pulled, 10.0, kEps);
    const double baseline = 10.25 - descent;
    for (const char* t : {"centre", "left", "right"})
        EXPECT_NEAR(Text(s, t).At.y(), baseline, kEps) << t;
    EXPECT_NEAR(Text(s, "left").At.x(), 0.5, kEps);
    EXPECT_NEAR(Text(s, "right").At.x() + Text(s, "right").Width, 8.0, kEps);
    // The centre lies midway between the side edges checked above: (0.5 + 8.0) / 2 = 4.25.
    EXPECT_NEAR(Text(s, "centre").At.x() + Text(s, "centre").Width / 2, 4.25, kEps);
    EXPECT_NEAR(Text(s, "footer").At.y(), 10.0 - descent, kEps);
}

TEST(ReportCanvas, StatusFormatExpandsPageAndLines) {
    TReportFiler filer;
    filer.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1|%5");
    filer.StatusText = QStringList{"first", "second"};
    filer.CurrentPage = 3;
    EXPECT_EQ(filer.ExpandedStatus(), QStringLiteral("Printing Page 3\nfirst\nsecond|"));
}

TEST(ReportRun, EventsInOrderPagesCountedAndStatusShown) {
    QLabel status;
    TReportStream stream;
    TReportFiler filer;
    filer.PaperSize = QSizeF(8.5, 11);
    filer.Stream = &stream;
    filer.SetStatusLabel(&status);
    QStringList log;
    filer.OnBeforePrint = [&](TBaseReport& r) {
        log << "before";
        r.StatusFormat = "Printing Page %p";
    };
    filer.OnPrintPage = [&](TBaseReport& r) {
        // Reads the label from inside the page event, which shows that the status is updated
        // before the layout of each page, using the format set in OnBeforePrint.
        log << QStringLiteral("page %1 (%2)").arg(r.CurrentPage).arg(status.text());
        r.PrintXY(1, 1, QString::number(r.CurrentPage));
        // The return value asks for another page: true on pages 1 and 2 and false on page 3, so
        // three pages result.
        return r.CurrentPage < 3;
    };
    filer.OnAfterPrint = [&](TBaseReport&) { log << "after"; };
    filer.RunReport();
    EXPECT_EQ(log, (QStringList{"before", "page 1 (Printing Page 1)", "page 2 (Printing Page 2)",
                                "page 3 (Printing Page 3)", "after"}));
    ASSERT_EQ(stream.Pages.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stream.Pages[std::size_t(i)].Texts(), QStringList{QString::number(i + 1)});
    EXPECT_FALSE(filer.Aborted());

    // A second run starts afresh: a new recording, page 1, the default pen.
    filer.OnPrintPage = nullptr;
    filer.OnAfterPrint = nullptr;
    filer.OnPrint = [&](TBaseReport& r) {
        EXPECT_EQ(r.CurrentPage, 1);
        EXPECT_EQ(r.Pen, TReportPen{});
        r.PrintXY(1, 1, "again");
    };
    filer.RunReport();
    // One page and not four, since the new run replaced the recording of the first.
    ASSERT_EQ(stream.Pages.size(), 1u);
}

// The before and after events still fire when there is nothing to lay out, but the recording stays
// empty.
TEST(ReportRun, WithoutALayoutEventNoPageIsMade) {
    TReportStream stream;
    TReportFiler filer;
    filer.Stream = &stream;
    bool before = false, after = false;
    filer.OnBeforePrint = [&](TBaseReport&) { before = true; };
    filer.OnAfterPrint = [&](TBaseReport&) { after = true; };
    filer.RunReport();
    EXPECT_TRUE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(stream.Pages.empty());
}

TEST(ReportRun, AbortEndsTheRunAtTheNextOutput) {
    TReportStream stream;
    TReportFiler filer;
    filer.Stream = &stream;
    bool after = false, reachedAfterAbort = false;
    filer.OnPrintPage = [&](TBaseReport& r) {
        r.PrintXY(1, 1, "kept");
        if (r.CurrentPage == 2) {
            // Abort returns normally and the handler goes on; the run is cut short at the next
            // call that draws.
            r.Abort();
            r.SetFont("Arial", 12); // not an output: the run goes on to the next one
            r.NewLine();
            reachedAfterAbort = true;
            // This call does not return: it leaves the handler by an exception, so the line after
            // it is not reached and "lost" is not recorded.
            r.PrintXY(1, 2, "lost");
            ADD_FAILURE() << "output after Abort";
        }
        // Asks for more pages every time, so nothing but the abort can end this run.
        return true;
    };
    filer.OnAfterPrint = [&](TBaseReport&) { after = true; };
    // Returns normally after an abort, unlike after an error in the layout, which reaches the
    // caller.
    filer.RunReport();
    EXPECT_TRUE(filer.Aborted());
    EXPECT_TRUE(reachedAfterAbort);
    EXPECT_TRUE(after);
    // The page on which the run was aborted stays in the recording with what it had so far.
    ASSERT_EQ(stream.Pages.size(), 2u);
    EXPECT_EQ(stream.Pages[1].Texts(), QStringList{"kept"});
}

TEST(ReportRun, ErrorKeepsWhatWasDrawnRunsAfterPrintAndLeavesTheRun) {
    TReportStream stream;
    TReportFiler filer;
    filer.Stream = &stream;
    bool after = false;
    filer.OnPrint = [&](TBaseReport& r) {
        r.PrintXY(1, 1, "before the fault");
        throw EMathError(kZeroDivideText);
    };
    filer.OnAfterPrint = [&](TBaseReport&) { after = true; };
    // The layout's exception passes through RunReport, but OnAfterPrint is called first and the
    // unfinished page is kept. Aborted stays false, so a caller can tell a failure from a
    // cancelled run.
    EXPECT_THROW(filer.RunReport(), EMathError);
    EXPECT_TRUE(after);
    EXPECT_FALSE(filer.Aborted());
    ASSERT_EQ(stream.Pages.size(), 1u);
    EXPECT_EQ(stream.Pages[0].Texts(), QStringList{"before the fault"});
}

TEST(ReportMemo, PagesContinueWithoutLosingOrRepeatingLines) {
    QString text;
    for (int i = 1; i <= 70; ++i)
        text += QStringLiteral("Line %1\r\n").arg(i);
    QByteArray bytes = text.toLatin1();
    // QBuffer works on the caller's array without owning it, so bytes must outlive the device.
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    TMemoBuf memo;
    memo.LoadText(device);
    memo.PrintStart = 1.0;
    memo.PrintEnd = 7.5;

    TReportStream stream;
    TReportFiler filer;
    filer.Stream = &stream;
    filer.OnPrintPage = [&](TBaseReport& r) {
        r.SetFont("Times New Roman", 10);
        r.YPos = 1.5;
        // Prints at most 30 lines and takes them out of the memo, so the next page resumes where
        // this one stopped. The 70 lines fall into pages of 30, 30 and 10, and IsEmpty then ends
        // the run.
        r.PrintMemo(memo, 30);
        return !memo.IsEmpty();
    };
    filer.RunReport();
    ASSERT_EQ(stream.Pages.size(), 3u);
    QStringList all;
    for (const TReportPage& page : stream.Pages)
        all += page.Texts();
    // The text ends in a line break, which must not add a further item.
    ASSERT_EQ(all.size(), 70);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(all[i], QStringLiteral("Line %1").arg(i + 1));
    const TReportItem& first = stream.Pages[1].Items.front();
    EXPECT_NEAR(first.At.x(), 1.0, kEps);
    // The first memo line is printed at YPos itself, not one line below it.
    EXPECT_NEAR(first.At.y(), 1.5, kEps);
    EXPECT_NEAR(stream.Pages[1].Items[1].At.y(), 1.5 + 10 / 60.0, kEps);
}

TEST(ReportMemo, LongLinesWrapInsideTheSpanAndBlankLinesKeepTheirPlace) {
    TMemoBuf memo;
    memo.SetText(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa\n\nlast"));
    memo.PrintStart = 1.0;
    memo.PrintEnd = 2.0;
    TReportStream stream;
    TReportFiler filer;
    filer.Stream = &stream;
    double width1 = 0;
    filer.OnPrint = [&](TBaseReport& r) {
        r.SetFont("Times New Roman", 10);
        r.YPos = 2;
        width1 = r.TextWidth("x");
        r.PrintMemo(memo, 100);
    };
    filer.RunReport();
    // Without real font widths the wrapping checks below would prove nothing.
    ASSERT_GT(width1, 0);
    const TReportPage& page = stream.Pages.at(0);
    const QStringList texts = page.Texts();
    // The two paragraphs with text would give two items if nothing wrapped, so three or more shows
    // that the first one was broken.
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.join(' '),
              QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa last"));
    for (const TReportItem& item : page.Items)
        EXPECT_LE(item.At.x() + item.Width, 2.0 + kEps) << item.Text.toStdString();
    // The empty line between the paragraphs takes one line.
    const TReportItem& last = page.Items.back();
    // The blank line advances the position without recording an item, so the item before "last" is
    // the end of the first paragraph, and the gap is two lines, 1/3 inch.
    const TReportItem& kappa = page.Items[page.Items.size() - 2];
    EXPECT_NEAR(last.At.y() - kappa.At.y(), 2 * 10 / 60.0, kEps);
    EXPECT_TRUE(memo.IsEmpty());
}

TEST(ReportMemo, EachLineTakesAsManyWordsAsFitAndAWordTooLongIsCut) {
    // A paragraph of words of every length with no line break, then a word wider than the span,
    // then blanks at a break and more words.
    QString paragraph;
    // Word lengths run from 1 to 9 and the letters from a to z: "a", "bb", "ccc" and so on. They
    // are lower case, so a capital W can come from the giant word alone.
    for (int i = 0; i < 400; ++i)
        paragraph += QString(1 + i % 9, QChar(u'a' + i % 26)) + QLatin1Char(' ');
    const QString giant(300, QLatin1Char('W'));
    const QString text = paragraph + giant + QStringLiteral("    tail words\n  indented line");
    struct Case {
        double Start, End;
    };
    // A wide span of 6.5 inches and a narrow one of 1.1, so the same text breaks at quite
    // different places.
    for (const Case& c : {Case{1.0, 7.5}, Case{2.0, 3.1}}) {
        SCOPED_TRACE(c.End);
        TMemoBuf memo;
        memo.SetText(text);
        memo.PrintStart = c.Start;
        memo.PrintEnd = c.End;
        TReportStream stream;
        TReportFiler filer;
        filer.Stream = &stream;
        // The checks read page 0 alone, so the paper is made very tall and the line limit below
        // very large.
        filer.PaperSize = QSizeF(8.5, 100);
        QStringList lines;
        double span = 0;
        filer.OnPrint = [&](TBaseReport& r) {
            r.SetFont("Times New Roman", 10);
            r.YPos = 1;
            span = c.End - c.Start;
            r.PrintMemo(memo, 10000);
        };
        filer.RunReport();
        ASSERT_TRUE(memo.IsEmpty());
        // A second filer serves as a ruler after the run; it must have the same font as the layout
        // or the widths would not compare.
        TReportFiler measure;
        measure.SetFont("Times New Roman", 10);
        const TReportPage& page = stream.Pages.at(0);
        for (std::size_t i = 0; i < page.Items.size(); ++i) {
            const TReportItem& line = page.Items[i];
            lines << line.Text;
            EXPECT_NEAR(line.At.x(), c.Start, kEps);
            EXPECT_LE(line.Width, span + kEps) << line.Text.toStdString();
            if (i + 1 == page.Items.size())
                continue;
            // Greedy: the next line's first word (or letter, inside a cut word) did not fit.
            const QString next = page.Items[i + 1].Text;
            // W on both sides of the break means that it fell inside the giant word. One more
            // letter must then be too wide; at any other break it is the whole next word with a
            // blank before it.
            const bool cut = line.Text.endsWith(QLatin1Char('W')) && next.startsWith(QLatin1Char('W'));
            const QString more =
                cut ? line.Text + next.left(1)
                    : line.Text + QLatin1Char(' ') + next.trimmed().section(QLatin1Char(' '), 0, 0);
            // This line starts a new paragraph, so the break before it came from the newline and
            // says nothing about width.
            if (!next.startsWith(QStringLiteral("  indented"))) {
                EXPECT_GT(measure.TextWidth(more), span) << line.Text.toStdString();
            }
        }
        // Every word once, in order; the giant word in pieces; the leading blanks of a line kept.
        QString joined = lines.join(QLatin1Char(' '));
        // Joining the lines put a blank between the pieces of the giant word. The pattern removes
        // a blank that has W on both sides, which makes the word whole again.
        joined.remove(QRegularExpression(QStringLiteral("(?<=W) (?=W)")));
        // simplified turns each run of blanks or newlines into one blank, so the comparison covers
        // words and their order but not spacing.
        EXPECT_EQ(joined.simplified(), QString(text).simplified());
        // Counts the lines made of W alone: more than three are required in the narrow span and at
        // least one in the wide span.
        EXPECT_GT(lines.filter(QRegularExpression(QStringLiteral("^W+$"))).size(), c.End < 4 ? 3 : 0);
        EXPECT_EQ(lines.last(), QStringLiteral("  indented line"));
    }
}

TEST(ReportPainting, InchesMapToDevicePixelsFromThePaperCorner) {
    TRecordedRun run([](TBaseReport& r) {
        r.SetPen(clNavy, TPenStyle::psSolid, -2, TPenMode::pmCopy);
        r.MoveTo(0.5, 0.83);
        r.LineTo(8.0, 0.83);
        r.SetFont("Arial", 36);
        r.PrintXY(2.0, 5.0, "H");
    });
    run.Run();
    constexpr double ppi = 100;
    // Letter paper at 100 pixels an inch: 8.5 by 11 inches gives 850 by 1100 pixels.
    QImage image(850, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block destroys the painter, which ends painting before the pixels are read.
        QPainter painter(&image);
        PaintReportPage(painter, run.Stream.Pages.at(0), ppi);
    }
    // The rule: navy, two hundredths of an inch (2 pixels) thick around y 83, from x 50 to 800.
    EXPECT_EQ(image.pixelColor(400, 83), QColor(0, 0, 128));
    // The samples stay a few pixels inside and outside the ends at x 50 and 800, so the exact
    // shape of the line ends does not matter.
    EXPECT_EQ(image.pixelColor(52, 83), QColor(0, 0, 128));
    EXPECT_EQ(image.pixelColor(45, 83), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(805, 83), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(400, 87), QColor(Qt::white));
    // The letter stands on its baseline at y 500 and starts near x 200.
    int top = -1, bottom = -1, left = -1;
    // Scans a window around the expected letter from the top row down, so the first dark pixel
    // gives top and the last gives bottom. The threshold of 100 passes over the pale pixels of
    // smoothed edges.
    for (int y = 400; y < 560; ++y)
        for (int x = 150; x < 300; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                if (top < 0)
                    top = y;
                bottom = y;
                if (left < 0 || x < left)
                    left = x;
            }
    ASSERT_GE(top, 0);
    // Pixel row 500 begins at the baseline, so the lowest row of the letter is the one above it.
    EXPECT_NEAR(bottom, 499, 1);
    EXPECT_NEAR(left, 200, 8);
    // 36 points are half an inch, or 50 pixels here, and 0.72 of that is a height of 36 pixels.
    EXPECT_NEAR(bottom - top, 36 / 72.0 * ppi * 0.72, 5); // cap height of a 36-point Arial
}
