#include "reports/report_pack.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QIODevice>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/errors.h"
#include "ui/kit/printer.h"

QColor ToQColor(TColor colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// ---------------------------------------------------------------- pages

QStringList TReportPage::Texts() const {
    QStringList texts;
    for (const TReportItem& item : Items)
        if (item.What == TReportItem::Kind::Text)
            texts << item.Text;
    return texts;
}

const TReportItem* TReportPage::FindText(const QString& text) const {
    for (const TReportItem& item : Items)
        if (item.What == TReportItem::Kind::Text && item.Text == text)
            return &item;
    return nullptr;
}

// ---------------------------------------------------------------- memo buffer

namespace {
// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unused codes stay as they are.
QString FromWindows1252(const QByteArray& bytes) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte));
    }
    return text;
}
} // namespace

void TMemoBuf::LoadText(QIODevice& stream) {
    const QByteArray bytes = stream.read(MaxSize);
    // A character cut at the end of the block is dropped, not taken as a sign of another code.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = FromWindows1252(bytes);
    SetText(text);
}

void TMemoBuf::SetText(const QString& text) {
    Text = text;
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Pos = 0;
}

bool TMemoBuf::IsEmpty() const {
    return Pos >= Text.size();
}

// ---------------------------------------------------------------- canvas

namespace {
// Text is measured at this resolution so the widths in inches do not depend on screen hinting.
constexpr double kMetricsDpi = 1200;

const QImage& MetricsDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(kMetricsDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QFont ToQFont(const TReportFont& f) {
    QFont font(f.Name);
    font.setPointSizeF(f.Size);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    return font;
}
} // namespace

TBaseReport::TBaseReport() = default;
TBaseReport::~TBaseReport() = default;

QFont TBaseReport::MetricsFont() const {
    return ToQFont(Font);
}

double TBaseReport::FontDescent() const {
    return QFontMetricsF(MetricsFont(), &MetricsDevice()).descent() / kMetricsDpi;
}

double TBaseReport::TextWidth(const QString& text) const {
    return QFontMetricsF(MetricsFont(), &MetricsDevice()).horizontalAdvance(text) / kMetricsDpi;
}

void TBaseReport::ResetForRun() {
    AbortPending = false;
    WasAborted = false;
    AreaBottomSet = false;
    CurrentPage = 0;
    Tabs.clear();
    Pen = TReportPen{};
    TextBKMode = TBKMode::bkTransparent;
    Font = TReportFont{};
    PenPos = QPointF();
    XPos = MarginLeft;
    YPos = MarginTop;
    LineNum = 0;
    Placed.clear();
    Paper = PaperForRun();
}

void TBaseReport::NextPage() {
    ++CurrentPage;
    Placed.emplace_back();
    BeginPage();
    LineNum = 0;
    XPos = MarginLeft;
    UpdateStatus();
}

void TBaseReport::RunReport() {
    ResetForRun();
    std::exception_ptr error;
    try {
        if (OnBeforePrint)
            OnBeforePrint(*this);
        RunPages();
    } catch (...) {
        error = std::current_exception();
    }
    // The after-print event runs however the run ended; its own error must not hide the first.
    if (OnAfterPrint) {
        if (error) {
            try {
                OnAfterPrint(*this);
            } catch (...) {
            }
        } else {
            OnAfterPrint(*this);
        }
    }
    if (error)
        std::rethrow_exception(error);
}

void TBaseReport::RunPages() {
    Paper = PaperForRun(); // the before-print handler may have turned the paper
    if (!OnPrint && !OnPrintPage)
        return;
    BeginJob();
    try {
        NextPage();
        if (OnPrint) {
            OnPrint(*this);
        } else {
            while (OnPrintPage(*this) && !AbortPending)
                NextPage();
        }
    } catch (const TAbortRun&) {
        WasAborted = true;
    } catch (...) {
        // An error ends the job with what was drawn, then goes on to the caller; the layout's
        // error is the one reported, also when the printer fails as well.
        try {
            EndJob(false);
        } catch (...) {
        }
        throw;
    }
    if (AbortPending)
        WasAborted = true;
    EndJob(WasAborted);
}

QString TBaseReport::ExpandedStatus() const {
    QString out;
    const QString& f = StatusFormat;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == QLatin1Char('%') && i + 1 < f.size()) {
            const QChar m = f[i + 1];
            if (m == QLatin1Char('p')) {
                out += QString::number(CurrentPage);
                ++i;
                continue;
            }
            if (m.isDigit()) {
                const int line = m.digitValue();
                if (line < StatusText.size())
                    out += StatusText[line];
                ++i;
                continue;
            }
        }
        out += c == QLatin1Char('\r') ? QLatin1Char('\n') : c;
    }
    return out;
}

void TBaseReport::UpdateStatus() {
    if (StatusLabel)
        StatusLabel->setText(ExpandedStatus());
    // This is where a Cancel press is seen.
    QCoreApplication::processEvents();
    LinesSinceLook = 0;
}

double TBaseReport::AreaBottom() const {
    return AreaBottomSet ? AreaBottomValue : Paper.height() - MarginBottom;
}

void TBaseReport::SetAreaBottom(double y) {
    AreaBottomSet = true;
    AreaBottomValue = y;
    YPos = std::min(YPos, y);
}

void TBaseReport::Home() {
    YPos = MarginTop + LineHeight() - FontDescent();
    XPos = MarginLeft;
    LineNum = 1;
}

void TBaseReport::NewLine() {
    YPos += LineHeight();
    XPos = MarginLeft;
    ++LineNum;
}

int TBaseReport::LinesLeft() const {
    const double bottom = YPos + FontDescent();
    const double area = AreaBottom();
    if (bottom > area)
        return 0;
    // A hair of slack keeps exact multiples from losing a line to rounding.
    return 1 + int(std::floor((area - bottom) / LineHeight() + 1e-9));
}

void TBaseReport::SetFont(const QString& name, int size) {
    if (size < 1)
        return;
    Font = TReportFont{name, size, false, false, false};
}

void TBaseReport::SetPen(TColor colour, TPenStyle style, int width, TPenMode mode) {
    Pen = TReportPen{colour, style, width, mode};
}

void TBaseReport::Output(TReportItem item) {
    if (AbortPending)
        throw TAbortRun{};
    if (Placed.empty())
        Placed.emplace_back();
    Placed.back().Items.push_back(item);
    Place(Placed.back().Items.back());
}

void TBaseReport::PrintText(const QString& text, double left) {
    TReportItem item;
    item.What = TReportItem::Kind::Text;
    item.At = QPointF(left, YPos);
    item.Width = TextWidth(text);
    item.Text = text;
    item.Font = Font;
    item.Opaque = TextBKMode == TBKMode::bkOpaque;
    XPos = left + item.Width;
    Output(std::move(item));
}

void TBaseReport::PrintLeftAt(const QString& text, double x) {
    PrintText(text, x);
}

void TBaseReport::PrintRightAt(const QString& text, double x) {
    PrintText(text, x - TextWidth(text));
}

void TBaseReport::PrintCenterAt(const QString& text, double x) {
    PrintText(text, x - TextWidth(text) / 2);
}

void TBaseReport::PrintXY(double x, double y, const QString& text) {
    YPos = y;
    PrintLeftAt(text, x);
}

void TBaseReport::PrintTabbed(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            const auto next = std::find_if(Tabs.begin(), Tabs.end(), [&](double t) { return t > XPos; });
            if (next != Tabs.end())
                XPos = *next;
        }
        if (!parts[i].isEmpty())
            PrintText(parts[i], XPos);
    }
}

void TBaseReport::PrintTabbedLine(const QString& text) {
    PrintTabbed(text);
    NewLine();
}

void TBaseReport::PrintJustified(const QString& text, std::uint8_t position) {
    YPos = AreaBottom() - FontDescent();
    const double left = MarginLeft;
    const double right = Paper.width() - MarginRight;
    switch (position) {
    case pjLeft:
        PrintLeftAt(text, left);
        break;
    case pjRight:
        PrintRightAt(text, right);
        break;
    default:
        PrintCenterAt(text, (left + right) / 2);
        break;
    }
}

namespace {
// A run of characters this long never fits a line of a page; it is not measured whole.
constexpr qsizetype kLongestLine = 4096;

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ');
}
bool EndsWord(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\n');
}
} // namespace

void TBaseReport::PumpEventsNowAndThen() {
    // A few dozen lines take a few milliseconds, so a Cancel press is seen at once also on a page
    // of a long text.
    constexpr int kLinesBetweenLooks = 32;
    if (++LinesSinceLook >= kLinesBetweenLooks)
        UpdateStatus();
}

void TBaseReport::PrintMemo(TMemoBuf& buffer, int lines) {
    const double span = buffer.PrintEnd - buffer.PrintStart;
    if (span <= 0)
        return;
    const QString& text = buffer.Text;
    const qsizetype size = text.size();
    const QFontMetricsF metrics(MetricsFont(), &MetricsDevice());
    // Width in inches of text[from, to); a run longer than any line is not measured.
    const auto fits = [&](qsizetype from, qsizetype to) {
        return to - from <= kLongestLine &&
               metrics.horizontalAdvance(text.mid(from, to - from)) / kMetricsDpi <= span;
    };
    for (int done = 0; done < lines && !buffer.IsEmpty(); ++done) {
        const qsizetype start = buffer.Pos;
        // Whole words while they fit: each line is measured only up to the first word too many,
        // so the cost of a line does not depend on how much of the paragraph follows it.
        qsizetype end = start;
        qsizetype at = start;
        bool lineBreak = false;
        for (;;) {
            qsizetype word = at;
            while (word < size && IsBlank(text[word]))
                ++word;
            if (word == size || text[word] == QLatin1Char('\n')) {
                lineBreak = true;
                break;
            }
            qsizetype wordEnd = word;
            while (wordEnd < size && !EndsWord(text[wordEnd]) && wordEnd - start <= kLongestLine)
                ++wordEnd;
            if (!fits(start, wordEnd))
                break;
            end = at = wordEnd;
        }
        if (end == start && !lineBreak) {
            // Not even one word fits: as many characters as fit, at least one. The fitting length
            // is bracketed by doubling, then found by halving.
            qsizetype limit = start;
            while (limit < size && text[limit] != QLatin1Char('\n') && limit - start <= kLongestLine)
                ++limit;
            qsizetype good = 1, bad = limit - start;
            while (good * 2 < bad && fits(start, start + good * 2))
                good *= 2;
            bad = std::min(bad, good * 2);
            while (bad - good > 1) {
                const qsizetype mid = (good + bad) / 2;
                (fits(start, start + mid) ? good : bad) = mid;
            }
            end = start + good;
            if (end < size && text[end].isLowSurrogate() && good > 1)
                --end;
            else if (end < size && text[end].isLowSurrogate())
                ++end;
        }
        const QString line = text.mid(start, end - start);
        if (!line.trimmed().isEmpty())
            PrintLeftAt(line, buffer.PrintStart);
        else if (AbortPending)
            throw TAbortRun{};
        // Past the blanks where the line was broken, and past the line break that ends it.
        qsizetype next = end;
        while (next < size && IsBlank(text[next]))
            ++next;
        if (next < size && text[next] == QLatin1Char('\n'))
            ++next;
        buffer.Pos = next;
        NewLine();
        PumpEventsNowAndThen();
    }
}

void TBaseReport::MoveTo(double x, double y) {
    PenPos = QPointF(x, y);
}

void TBaseReport::LineTo(double x, double y) {
    TReportItem item;
    item.What = TReportItem::Kind::Line;
    item.At = PenPos;
    item.To = QPointF(x, y);
    item.Pen = Pen;
    PenPos = item.To;
    Output(std::move(item));
}

void TBaseReport::Rectangle(double x1, double y1, double x2, double y2) {
    TReportItem item;
    item.What = TReportItem::Kind::Rectangle;
    item.At = QPointF(x1, y1);
    item.To = QPointF(x2, y2);
    item.Pen = Pen;
    Output(std::move(item));
}

void TBaseReport::StretchDraw(const QRectF& rect, TPicturePainter paint) {
    TReportItem item;
    item.What = TReportItem::Kind::Picture;
    item.At = rect.topLeft();
    item.To = rect.bottomRight();
    item.Picture = std::make_shared<const TPicturePainter>(std::move(paint));
    Output(std::move(item));
}

// ---------------------------------------------------------------- painting a page

namespace {
// penPixel: the size in device units of one pixel of the printer the page was laid out for.
QPen ToQPen(const TReportPen& p, double pixelsPerInch, double penPixel, bool monochrome) {
    if (p.Style == TPenStyle::psClear)
        return QPen(Qt::NoPen);
    const double width =
        std::max(penPixel, p.Width < 0 ? -p.Width / 100.0 * pixelsPerInch : p.Width * penPixel);
    QColor colour = ToQColor(p.Colour);
    if (monochrome && colour != QColor(Qt::white))
        colour = Qt::black;
    QPen pen(colour);
    // Thinner than one pixel of the device drawn on, a line is still drawn one pixel wide.
    pen.setWidthF(width < 1 ? 0 : width);
    switch (p.Style) {
    case TPenStyle::psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case TPenStyle::psDot:
        pen.setStyle(Qt::DotLine);
        break;
    case TPenStyle::psDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case TPenStyle::psDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPainter::CompositionMode ToMode(TPenMode mode) {
    switch (mode) {
    case TPenMode::pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::pmNot:
        return QPainter::RasterOp_NotDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// The picture stretched to fill target; in shades of grey when monochrome.
void PaintPicture(QPainter& painter, const TPicturePainter& picture, const QRectF& target, bool monochrome) {
    if (target.width() <= 0 || target.height() <= 0)
        return;
    painter.setClipRect(target, Qt::IntersectClip);
    if (!monochrome) {
        picture(painter, target);
        return;
    }
    // Drawn into an image of its own, turned grey, then laid on the page.
    const QRect pixels = painter.transform().mapRect(target).toAlignedRect();
    if (pixels.isEmpty())
        return;
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter inner(&image);
        inner.setRenderHints(painter.renderHints());
        inner.translate(-pixels.topLeft());
        inner.setTransform(painter.transform(), true);
        picture(inner, target);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            // Premultiplied: the grey of the colour times its cover.
            const int g = (qRed(c) * 11 + qGreen(c) * 16 + qBlue(c) * 5) / 32;
            line[x] = qRgba(std::min(g, a), std::min(g, a), std::min(g, a), a);
        }
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(pixels.topLeft(), image);
    painter.restore();
}
} // namespace

void PaintReportPage(QPainter& painter, const TReportPage& page, double pixelsPerInch,
                     const TPageLook& look) {
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    const double penPixel = look.PenPixel > 0 ? look.PenPixel * pixelsPerInch : 1.0;
    auto px = [&](QPointF p) { return p * pixelsPerInch; };
    for (const TReportItem& item : page.Items) {
        painter.save();
        switch (item.What) {
        case TReportItem::Kind::Text: {
            // Drawn at the resolution the layout measured the text at and scaled to the device,
            // so that on a screen the words keep the widths they have on paper.
            const double up = std::max(1.0, kMetricsDpi / pixelsPerInch);
            painter.scale(1 / up, 1 / up);
            QFont font = ToQFont(item.Font);
            font.setPointSizeF(item.Font.Size * pixelsPerInch * up / dpi);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QPointF at = px(item.At) * up;
            if (item.Opaque) {
                const QFontMetricsF m(font, painter.device());
                painter.fillRect(
                    QRectF(at.x(), at.y() - m.ascent(), item.Width * pixelsPerInch * up, m.height()),
                    Qt::white);
            }
            painter.drawText(at, item.Text);
            break;
        }
        case TReportItem::Kind::Line:
            painter.setCompositionMode(ToMode(item.Pen.Mode));
            painter.setPen(ToQPen(item.Pen, pixelsPerInch, penPixel, look.Monochrome));
            painter.drawLine(px(item.At), px(item.To));
            break;
        case TReportItem::Kind::Rectangle:
            painter.setCompositionMode(ToMode(item.Pen.Mode));
            painter.setPen(ToQPen(item.Pen, pixelsPerInch, penPixel, look.Monochrome));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(px(item.At), px(item.To)).normalized());
            break;
        case TReportItem::Kind::Picture:
            if (item.Picture)
                PaintPicture(painter, *item.Picture,
                             QRectF(px(item.Rect().topLeft()), px(item.Rect().bottomRight())),
                             look.Monochrome);
            break;
        }
        painter.restore();
    }
}

// ---------------------------------------------------------------- printer back end

namespace {
QSizeF PrinterPaper(QPrinter& printer, TOrientation orientation) {
    QSizeF size = printer.pageLayout().fullRect(QPageLayout::Inch).size();
    // fullRect follows the printer's orientation; the run's orientation decides.
    const bool wide = size.width() > size.height();
    if (wide != (orientation == TOrientation::poLandscape))
        size.transpose();
    return size;
}

// Puts the printer back as it was, however the job ended.
struct TFullPageBack {
    QPrinter& Printer;
    bool Before;
    ~TFullPageBack() { Printer.setFullPage(Before); }
};
} // namespace

void PrintReportPages(QPrinter& printer, const std::vector<TReportPage>& pages, QSizeF paper,
                      const QString& title) {
    if (pages.empty())
        return;
    printer.setDocName(title);
    printer.setPageOrientation(paper.width() > paper.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    // Positions are measured from the paper's corner, not from the printable area.
    const TFullPageBack back{printer, printer.fullPage()};
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw EPlatformError("Printer is not currently printing");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        PaintReportPage(painter, pages[i], printer.resolution());
    }
    painter.end();
}

QPrinter& TReportPrinter::Target() const {
    return Printer ? *Printer : SharedPrinter();
}

QSizeF TReportPrinter::PaperForRun() const {
    return PrinterPaper(Target(), Orientation);
}

void TReportPrinter::EndJob(bool abandoned) {
    if (!abandoned)
        PrintReportPages(Target(), PagesPlaced(), QSizeF(PageWidth(), PageHeight()), Title);
}

// ---------------------------------------------------------------- filer back end

QSizeF TReportFiler::PaperForRun() const {
    QSizeF size = PaperSize.isEmpty() ? PrinterPaper(SharedPrinter(), TOrientation::poPortrait) : PaperSize;
    const bool wide = size.width() > size.height();
    if (wide != (Orientation == TOrientation::poLandscape))
        size.transpose();
    return size;
}

void TReportFiler::BeginJob() {
    if (Stream) {
        Stream->Clear();
        Stream->PaperSize = PaperForRun();
        Stream->DevicePixelsPerInch =
            DevicePixelsPerInch > 0 ? DevicePixelsPerInch : double(SharedPrinter().resolution());
    }
}

void TReportFiler::BeginPage() {
    if (Stream)
        Stream->Pages.emplace_back();
}

void TReportFiler::EndJob(bool) {}

void TReportFiler::Place(const TReportItem& item) {
    if (Stream && !Stream->Pages.empty())
        Stream->Pages.back().Items.push_back(item);
}

// ---------------------------------------------------------------- printing a recording

void TFilePrinter::RunReport() {
    if (!Stream)
        return;
    PrintReportPages(Printer ? *Printer : SharedPrinter(), Stream->Pages, Stream->PaperSize, Title);
}

// ---------------------------------------------------------------- playing a recording

class TFilePreview::TPageView final : public QWidget {
public:
    explicit TPageView(QWidget* parent) : QWidget(parent) {}
    QImage Image;
    void Show(QImage image) {
        Image = std::move(image);
        setFixedSize(Image.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, Image);
    }
};

namespace {
constexpr double kScreenDpi = 96;
constexpr double kMinZoom = 10;
constexpr double kMaxZoom = 200;
} // namespace

TFilePreview::TFilePreview() = default;
TFilePreview::~TFilePreview() = default;

int TFilePreview::Pages() const {
    return Stream ? int(Stream->Pages.size()) : 0;
}

void TFilePreview::StartPreview() {
    if (ScrollBox && !View) {
        View = new TPageView(ScrollBox);
        View->setObjectName(QStringLiteral("PageView"));
        ScrollBox->setWidget(View);
        ScrollBox->setAlignment(Qt::AlignCenter);
        ScrollBox->setBackgroundRole(QPalette::Dark);
    }
    Current = 0;
    if (OnZoomChange)
        OnZoomChange();
    PlayPage(FirstPage);
}

void TFilePreview::FinishPreview() {
    if (View)
        View->Show(QImage());
    Current = 0;
}

void TFilePreview::SetZoomFactor(double zoom) {
    if (!std::isfinite(zoom))
        return;
    Zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (OnZoomChange)
        OnZoomChange();
}

QSizeF TFilePreview::ImageSizeAt(double zoom) const {
    const QSizeF paper = (Stream ? Stream->PaperSize : QSizeF(8.5, 11)) * (kScreenDpi * zoom / 100);
    const double margin = paper.width() * MarginPercent / 100;
    return QSizeF(paper.width() + 2 * margin, paper.height() + 2 * margin);
}

double TFilePreview::PageWidthZoom() const {
    if (!Stream || !ScrollBox)
        return Zoom;
    // The room without scroll bars; a page that is then taller than the box brings the vertical
    // bar, which takes its width from the room.
    const QSize room = ScrollBox->maximumViewportSize();
    const QSizeF at100 = ImageSizeAt(100);
    double zoom = 100 * (room.width() - 1) / at100.width();
    if (std::ceil(at100.height() * zoom / 100) > room.height()) {
        const int bar = ScrollBox->verticalScrollBar()->sizeHint().width();
        zoom = 100 * (room.width() - bar - 1) / at100.width();
    }
    return zoom;
}

double TFilePreview::WholePageZoom() const {
    if (!Stream || !ScrollBox)
        return Zoom;
    const QSize room = ScrollBox->maximumViewportSize();
    const QSizeF at100 = ImageSizeAt(100);
    return std::min(100 * (room.width() - 1) / at100.width(), 100 * (room.height() - 1) / at100.height());
}

void TFilePreview::PlayPage(int n) {
    const int pages = Pages();
    if (pages == 0) {
        Current = 0;
    } else {
        Current = std::clamp(n, 1, pages);
    }
    RedrawPage();
    if (OnPageChange)
        OnPageChange();
}

void TFilePreview::PrevPage() {
    if (Current > 1)
        PlayPage(Current - 1);
}

void TFilePreview::NextPage() {
    if (Current < Pages())
        PlayPage(Current + 1);
}

void TFilePreview::RedrawPage() {
    if (!View || !Stream || Current < 1 || Current > Pages())
        return;
    const double ppi = kScreenDpi * Zoom / 100;
    const QSizeF paper = Stream->PaperSize * ppi;
    const double margin = paper.width() * MarginPercent / 100;
    const QSizeF whole = ImageSizeAt(Zoom);
    QImage image(QSize(int(std::ceil(whole.width())), int(std::ceil(whole.height()))), QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(margin, margin);
        painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
        painter.setClipRect(QRectF(QPointF(0, 0), paper));
        // The paper as the printer gives it: pens of printer pixels, in black and white.
        TPageLook look;
        look.PenPixel = 1 / std::max(1.0, Stream->DevicePixelsPerInch);
        look.Monochrome = true;
        PaintReportPage(painter, Stream->Pages[std::size_t(Current - 1)], ppi, look);
    }
    View->Show(std::move(image));
}

const QImage& TFilePreview::PageImage() const {
    static const QImage none;
    return View ? View->Image : none;
}
