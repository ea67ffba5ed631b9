#pragma once
// The report layer: a canvas in inches on which the report layouts are written, with two back
// ends, one printing straight to a QPrinter (TReportPrinter) and one recording the pages into a
// TReportStream in memory (TReportFiler) that the preview plays back (TFilePreview) or prints
// (TFilePrinter).
//
// Coordinates: inches from the top-left corner of the paper, x to the right, y downwards; text
// stands on its baseline (YPos). One line is the font size in points / 60 inches.
//
// A run (RunReport): OnBeforePrint; then, when OnPrint or OnPrintPage is set, the job starts,
// page 1 begins and UpdateStatus runs; OnPrint is called once, or OnPrintPage once a page for as
// long as it answers true and the run is not aborted (each new page raises CurrentPage and calls
// UpdateStatus); the job ends (abandoned when aborted); OnAfterPrint runs last, also when an error
// ended the run, and the error then leaves RunReport. After Abort the next output operation ends
// the run silently; Aborted() tells afterwards.
//
// Every operation is also kept as a TReportItem on its page (TReportPage), so the preview can
// draw it and tests can check what was placed where. The printer back end also keeps the pages
// of a run and hands them to the printer only when the run has completed, so a canceled run
// leaves no print job and no file behind.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QIODevice;
class QLabel;
class QPainter;
class QPaintDevice;
class QPrinter;
class QScrollArea;
class QWidget;

// A colour as the report layouts give it: red in the low byte, then green, then blue.
using TColor = std::uint32_t;
constexpr TColor RGBColor(int r, int g, int b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
inline constexpr TColor clBlack = RGBColor(0, 0, 0);
inline constexpr TColor clNavy = RGBColor(0, 0, 128);
inline constexpr TColor clFuchsia = RGBColor(255, 0, 255);
inline constexpr TColor clGreen = RGBColor(0, 128, 0);
inline constexpr TColor clRed = RGBColor(255, 0, 0);
inline constexpr TColor clWhite = RGBColor(255, 255, 255);
QColor ToQColor(TColor colour);

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum class TPenMode { pmCopy, pmXor, pmNot };
enum class TBKMode { bkTransparent, bkOpaque };
enum class TOrientation { poPortrait, poLandscape };
// PrintJustified's position codes.
inline constexpr std::uint8_t pjCenter = 0, pjLeft = 1, pjRight = 2;

struct TReportFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TReportFont&) const = default;
};

// A picture drawn in code: paints itself stretched to fill the target rectangle (device units of
// the painter it is given).
using TPicturePainter = std::function<void(QPainter&, const QRectF&)>;

struct TReportPen {
    TColor Colour = clBlack;
    TPenStyle Style = TPenStyle::psSolid;
    // Negative: hundredths of an inch (at least one device pixel); positive: device pixels.
    int Width = 1;
    TPenMode Mode = TPenMode::pmCopy;
    bool operator==(const TReportPen&) const = default;
};

// One thing placed on a page. Positions in inches.
struct TReportItem {
    enum class Kind { Text, Line, Rectangle, Picture };
    Kind What = Kind::Text;
    // Text: At = (left end, baseline), Width = its advance; Line: At -> To; Rectangle and
    // Picture: the rectangle At..To.
    QPointF At;
    QPointF To;
    double Width = 0;
    QString Text;
    TReportFont Font;
    bool Opaque = false; // text drawn on a filled (white) background
    TReportPen Pen;
    // Picture only: drawn stretched to fill At..To, on every device alike.
    std::shared_ptr<const TPicturePainter> Picture;
    QRectF Rect() const { return QRectF(At, To).normalized(); }
};

struct TReportPage {
    std::vector<TReportItem> Items;
    // Texts of the page in the order printed (tests).
    QStringList Texts() const;
    // The first text item whose text equals text, or nullptr.
    const TReportItem* FindText(const QString& text) const;
};

// The recording of a run: the pages and the paper they were laid out on.
class TReportStream {
public:
    QSizeF PaperSize{8.5, 11.0}; // inches, as the run's orientation had it
    // The resolution of the printer the run was laid out for: pens given in device pixels are
    // pixels of that printer.
    double DevicePixelsPerInch = 1200;
    std::vector<TReportPage> Pages;
    void Clear() { Pages.clear(); }
};

// A text buffer printed a span of lines at a time (PrintMemo); it keeps its place between calls.
class TMemoBuf {
public:
    // Bytes the buffer holds at most (one block); LoadText keeps the first part of a longer text.
    static constexpr qint64 MaxSize = 65520;
    double PrintStart = 0; // inches: the span each line is kept in
    double PrintEnd = 0;
    // Fills the buffer with the stream's text from its position to its end: UTF-8 when the bytes
    // are valid UTF-8, else Windows-1252.
    void LoadText(QIODevice& stream);
    void SetText(const QString& text);
    // True when no text is left to print.
    bool IsEmpty() const;
    // The text not yet printed.
    QString Remaining() const { return Text.mid(Pos); }

private:
    friend class TBaseReport;
    QString Text;
    qsizetype Pos = 0;
};

class TBaseReport;
using TReportEvent = std::function<void(TBaseReport& Sender)>;
using TReportPageEvent = std::function<bool(TBaseReport& Sender)>;

// The canvas and run logic both back ends share.
class TBaseReport {
public:
    TBaseReport();
    virtual ~TBaseReport();
    TBaseReport(const TBaseReport&) = delete;
    TBaseReport& operator=(const TBaseReport&) = delete;

    // ---- design-time settings
    // The label of the status window that UpdateStatus writes to (none: the status is not shown).
    void SetStatusLabel(QLabel* label) { StatusLabel = label; }
    QString Title = QStringLiteral("Test Report"); // the print job's name
    TOrientation Orientation = TOrientation::poPortrait;
    double MarginLeft = 0.5, MarginRight = 0.5, MarginTop = 0.5, MarginBottom = 0.5;

    // ---- events
    TReportEvent OnBeforePrint;
    TReportEvent OnPrint;         // one call lays out the whole report
    TReportPageEvent OnPrintPage; // once a page; true while another page follows
    TReportEvent OnAfterPrint;

    // ---- run
    void RunReport();
    void Abort() { AbortPending = true; }
    bool Aborted() const { return WasAborted; }
    QString StatusFormat = QStringLiteral("Printing Page %p");
    QStringList StatusText;
    // Writes the expanded status format into the status label and handles pending events.
    void UpdateStatus();
    // The status format with %p and %0..%9 expanded and carriage returns as line breaks.
    QString ExpandedStatus() const;
    int CurrentPage = 0; // from 1 during a run
    // The pages of the last run as placed (both back ends keep them).
    const std::vector<TReportPage>& PagesPlaced() const { return Placed; }

    // ---- print area
    double AreaBottom() const;
    void SetAreaBottom(double y); // overrides the bottom margin; the position is pulled up to it
    double PageWidth() const { return Paper.width(); }
    double PageHeight() const { return Paper.height(); }

    // ---- position
    double YPos = 0; // baseline of the next text
    double XPos = 0; // the horizontal cursor: end of the last text
    int LineNum = 0;
    void Home();
    void NewLine();
    int LinesLeft() const;
    void ClearTabs() { Tabs.clear(); }
    double LineHeight() const { return Font.Size / 60.0; }
    // Font metrics of the current font, in inches.
    double FontDescent() const;
    double TextWidth(const QString& text) const;

    // ---- text
    TReportFont Font;
    void SetFont(const QString& name, int size);
    void SetBold(bool on) { Font.Bold = on; }
    void SetItalic(bool on) { Font.Italic = on; }
    void SetUnderline(bool on) { Font.Underline = on; }
    TBKMode TextBKMode = TBKMode::bkTransparent;
    void PrintLeftAt(const QString& text, double x);
    void PrintRightAt(const QString& text, double x);
    void PrintCenterAt(const QString& text, double x);
    void PrintXY(double x, double y, const QString& text);
    void PrintTabbed(const QString& text);
    void PrintTabbedLine(const QString& text);
    void PrintJustified(const QString& text, std::uint8_t position);
    // At most lines lines of the buffer from the current line on, each kept between the buffer's
    // PrintStart and PrintEnd; each printed line is followed by NewLine.
    void PrintMemo(TMemoBuf& buffer, int lines);

    // ---- drawing
    TReportPen Pen;
    void SetPen(TColor colour, TPenStyle style, int width, TPenMode mode);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Rectangle(double x1, double y1, double x2, double y2);
    static QRectF CreateRect(double x1, double y1, double x2, double y2) {
        return QRectF(QPointF(x1, y1), QPointF(x2, y2));
    }
    // The picture scaled to fill rect.
    void StretchDraw(const QRectF& rect, TPicturePainter paint);

protected:
    // Back ends: the run's job and pages, and each item as it is placed.
    virtual void BeginJob() = 0;
    virtual void BeginPage() = 0;
    virtual void EndJob(bool abandoned) = 0;
    virtual void Place(const TReportItem& item) = 0;
    // Paper size in inches for the run (portrait or landscape applied).
    virtual QSizeF PaperForRun() const = 0;

private:
    struct TAbortRun {};
    void ResetForRun();
    void RunPages();
    void NextPage();
    void Output(TReportItem item); // checks Abort, records and hands the item to the back end
    void PrintText(const QString& text, double left);
    QFont MetricsFont() const;
    // Lets the layout of a long text see a Cancel press also in the middle of a page.
    void PumpEventsNowAndThen();

    QLabel* StatusLabel = nullptr;
    bool AbortPending = false;
    bool WasAborted = false;
    bool AreaBottomSet = false;
    double AreaBottomValue = 0;
    QSizeF Paper{8.5, 11.0};
    QPointF PenPos;
    std::vector<double> Tabs;
    std::vector<TReportPage> Placed;
    int LinesSinceLook = 0; // text lines laid out since events were last handled
};

// Prints on a printer (by default the program's shared printer). The pages are laid out first and
// go to the printer when the run has ended; an aborted run sends nothing.
class TReportPrinter final : public TBaseReport {
public:
    QPrinter* Printer = nullptr; // nullptr: the shared printer

protected:
    void BeginJob() override {}
    void BeginPage() override {}
    void EndJob(bool abandoned) override;
    void Place(const TReportItem&) override {}
    QSizeF PaperForRun() const override;

private:
    QPrinter& Target() const;
};

// Records into the caller's stream.
class TReportFiler final : public TBaseReport {
public:
    TReportStream* Stream = nullptr;
    // Paper the run lays out on (portrait size; Orientation turns it); empty: the shared printer's.
    QSizeF PaperSize;
    // Resolution the device-pixel pens are meant for; 0: the shared printer's.
    double DevicePixelsPerInch = 0;

protected:
    void BeginJob() override;
    void BeginPage() override;
    void EndJob(bool abandoned) override;
    void Place(const TReportItem& item) override;
    QSizeF PaperForRun() const override;
};

// How a page is drawn on a device other than the printer it was laid out for.
struct TPageLook {
    // Size of one "device pixel" of a pen, in inches; 0: one pixel of the device drawn on.
    double PenPixel = 0;
    // Lines and text in black, pictures in shades of grey (the preview).
    bool Monochrome = false;
};

// Draws a page's items with painter at pixelsPerInch device pixels per inch, origin at the
// paper's top-left corner (the painter's present origin).
void PaintReportPage(QPainter& painter, const TReportPage& page, double pixelsPerInch,
                     const TPageLook& look = {});

// Sends pages laid out on paper of the given size (inches) to printer as one job named title,
// from the paper's corner. Nothing is sent when there are no pages.
void PrintReportPages(QPrinter& printer, const std::vector<TReportPage>& pages, QSizeF paper,
                      const QString& title);

// Prints every page of a recording.
class TFilePrinter {
public:
    TReportStream* Stream = nullptr;
    QPrinter* Printer = nullptr; // nullptr: the shared printer
    QString Title = QStringLiteral("Test Report");
    void RunReport();
};

// Plays a recording page by page into a scroll box.
class TFilePreview {
public:
    TFilePreview();
    ~TFilePreview();
    TReportStream* Stream = nullptr;
    // The preview window's scroll box the pages are shown in; given before StartPreview.
    void SetScrollBox(QScrollArea* box) { ScrollBox = box; }
    double ZoomInc = 10;        // percentage points
    double MarginPercent = 2.5; // around the page
    int FirstPage = 1;
    std::function<void()> OnPageChange;
    std::function<void()> OnZoomChange;

    void StartPreview();
    void FinishPreview();
    int CurrentPage() const { return Current; }
    int Pages() const;
    double ZoomFactor() const { return Zoom; }
    // Clamped to 10 ... 200, then the zoom-change event; a value that is no number is ignored.
    void SetZoomFactor(double zoom);
    void ZoomIn() { SetZoomFactor(Zoom + ZoomInc); }
    void ZoomOut() { SetZoomFactor(Zoom - ZoomInc); }
    double PageWidthZoom() const;
    double WholePageZoom() const;
    // Shows page n, or the nearest recorded one.
    void PlayPage(int n);
    void PrevPage();
    void NextPage();
    void RedrawPage();
    // The page picture as shown (tests).
    const QImage& PageImage() const;

private:
    class TPageView;
    // The page picture's size in pixels at a zoom: the paper and its margin.
    QSizeF ImageSizeAt(double zoom) const;
    QScrollArea* ScrollBox = nullptr;
    TPageView* View = nullptr; // owned by the scroll box
    int Current = 0;
    double Zoom = 100;
};
