#include "reports/report_pack.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QIODevice>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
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

void TMemoBuf::LoadText(QIODevice& stream) {
    const QByteArray bytes = stream.read(MaxSize);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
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
    bool jobOpen = true;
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
        // An error ends the job with what was drawn, then goes on to the caller.
        jobOpen = false;
        EndJob(false);
        throw;
    }
    if (AbortPending)
        WasAborted = true;
    if (jobOpen)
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

void TBaseReport::PrintMemo(TMemoBuf& buffer, int lines) {
    const double span = buffer.PrintEnd - buffer.PrintStart;
    if (span <= 0)
        return;
    const QString& text = buffer.Text;
    for (int done = 0; done < lines && !buffer.IsEmpty(); ++done) {
        const qsizetype start = buffer.Pos;
        qsizetype eol = text.indexOf(QLatin1Char('\n'), start);
        if (eol < 0)
            eol = text.size();
        // The longest run of whole words that fits the span, else as many characters as fit.
        qsizetype end = eol;
        while (end > start && TextWidth(text.mid(start, end - start)) > span) {
            const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), end - 1);
            if (blank > start) {
                end = blank;
            } else {
                end = start + 1;
                while (end < eol && TextWidth(text.mid(start, end + 1 - start)) <= span)
                    ++end;
                break;
            }
        }
        const QString line = text.mid(start, end - start);
        if (!line.trimmed().isEmpty())
            PrintLeftAt(line, buffer.PrintStart);
        else if (AbortPending)
            throw TAbortRun{};
        qsizetype next = end;
        if (next == eol) {
            if (next < text.size())
                ++next; // past the line break
        } else {
            while (next < eol && text[next] == QLatin1Char(' '))
                ++next; // the blanks where the line was broken
            if (next == eol && next < text.size())
                ++next;
        }
        buffer.Pos = next;
        NewLine();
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

void TBaseReport::StretchDraw(const QRectF& rect, const QPicture& picture) {
    TReportItem item;
    item.What = TReportItem::Kind::Picture;
    item.At = rect.topLeft();
    item.To = rect.bottomRight();
    item.Picture = picture;
    Output(std::move(item));
}

void TBaseReport::StretchDraw(const QRectF& rect,
                              const std::function<void(QPainter&, const QRectF&)>& paint) {
    // Recorded at 1000 units per inch of the target, so the picture keeps its detail in print.
    QPicture picture;
    const QRectF design(0, 0, rect.width() * 1000, rect.height() * 1000);
    {
        QPainter painter(&picture);
        paint(painter, design);
    }
    picture.setBoundingRect(design.toAlignedRect());
    StretchDraw(rect, picture);
}

// ---------------------------------------------------------------- painting a page

namespace {
QPen ToQPen(const TReportPen& p, double pixelsPerInch) {
    if (p.Style == TPenStyle::psClear)
        return QPen(Qt::NoPen);
    double width = p.Width < 0 ? std::max(1.0, -p.Width / 100.0 * pixelsPerInch) : double(p.Width);
    QPen pen(ToQColor(p.Colour));
    pen.setWidthF(width);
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
} // namespace

void PaintReportPage(QPainter& painter, const TReportPage& page, double pixelsPerInch) {
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    auto px = [&](QPointF p) { return p * pixelsPerInch; };
    for (const TReportItem& item : page.Items) {
        painter.save();
        switch (item.What) {
        case TReportItem::Kind::Text: {
            QFont font = ToQFont(item.Font);
            font.setPointSizeF(item.Font.Size * pixelsPerInch / dpi);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QPointF at = px(item.At);
            if (item.Opaque) {
                const QFontMetricsF m(font, painter.device());
                painter.fillRect(QRectF(at.x(), at.y() - m.ascent(), item.Width * pixelsPerInch, m.height()),
                                 Qt::white);
            }
            painter.drawText(at, item.Text);
            break;
        }
        case TReportItem::Kind::Line:
            painter.setCompositionMode(ToMode(item.Pen.Mode));
            painter.setPen(ToQPen(item.Pen, pixelsPerInch));
            painter.drawLine(px(item.At), px(item.To));
            break;
        case TReportItem::Kind::Rectangle:
            painter.setCompositionMode(ToMode(item.Pen.Mode));
            painter.setPen(ToQPen(item.Pen, pixelsPerInch));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(px(item.At), px(item.To)).normalized());
            break;
        case TReportItem::Kind::Picture: {
            const QRectF target(px(item.Rect().topLeft()), px(item.Rect().bottomRight()));
            const QRectF source = item.Picture.boundingRect();
            if (source.width() > 0 && source.height() > 0) {
                painter.translate(target.topLeft());
                painter.scale(target.width() / source.width(), target.height() / source.height());
                painter.translate(-source.topLeft());
                painter.drawPicture(0, 0, item.Picture);
            }
            break;
        }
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
} // namespace

TReportPrinter::TReportPrinter() = default;

TReportPrinter::~TReportPrinter() {
    if (Painter && Painter->isActive())
        Painter->end();
}

QPrinter& TReportPrinter::Target() const {
    return Printer ? *Printer : SharedPrinter();
}

QSizeF TReportPrinter::PaperForRun() const {
    return PrinterPaper(Target(), Orientation);
}

void TReportPrinter::BeginJob() {
    QPrinter& printer = Target();
    printer.setDocName(Title);
    printer.setPageOrientation(Orientation == TOrientation::poLandscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    // Positions are measured from the paper's corner, not from the printable area.
    FullPageBefore = printer.fullPage();
    printer.setFullPage(true);
    Painter = std::make_unique<QPainter>();
    PageOpen = false;
}

void TReportPrinter::BeginPage() {
    QPrinter& printer = Target();
    if (!PageOpen) {
        if (!Painter->begin(&printer)) {
            printer.setFullPage(FullPageBefore);
            throw EPlatformError("Printer is not currently printing");
        }
        PageOpen = true;
    } else {
        printer.newPage();
    }
}

void TReportPrinter::EndJob(bool abandoned) {
    QPrinter& printer = Target();
    if (Painter && Painter->isActive()) {
        if (abandoned)
            printer.abort();
        Painter->end();
    }
    Painter.reset();
    PageOpen = false;
    printer.setFullPage(FullPageBefore);
}

void TReportPrinter::Place(const TReportItem& item) {
    if (!Painter || !Painter->isActive())
        return;
    TReportPage one;
    one.Items.push_back(item);
    PaintReportPage(*Painter, one, Target().resolution());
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
    QPrinter& printer = Printer ? *Printer : SharedPrinter();
    printer.setDocName(Title);
    const bool fullPage = printer.fullPage();
    printer.setFullPage(true);
    const QSizeF paper = Stream->PaperSize;
    printer.setPageOrientation(paper.width() > paper.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.setFullPage(fullPage);
        throw EPlatformError("Printer is not currently printing");
    }
    for (std::size_t i = 0; i < Stream->Pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        PaintReportPage(painter, Stream->Pages[i], printer.resolution());
    }
    painter.end();
    printer.setFullPage(fullPage);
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
    Zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (OnZoomChange)
        OnZoomChange();
}

double TFilePreview::PageWidthZoom() const {
    if (!Stream || !ScrollBox)
        return Zoom;
    const double width = Stream->PaperSize.width() * kScreenDpi * (1 + 2 * MarginPercent / 100);
    return 100 * (ScrollBox->viewport()->width() - 1) / width;
}

double TFilePreview::WholePageZoom() const {
    if (!Stream || !ScrollBox)
        return Zoom;
    const double height = Stream->PaperSize.height() * kScreenDpi * (1 + 2 * MarginPercent / 100);
    return std::min(PageWidthZoom(), 100 * (ScrollBox->viewport()->height() - 1) / height);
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
    QImage image(
        QSize(int(std::ceil(paper.width() + 2 * margin)), int(std::ceil(paper.height() + 2 * margin))),
        QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(margin, margin);
        painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
        painter.setClipRect(QRectF(QPointF(0, 0), paper));
        PaintReportPage(painter, Stream->Pages[std::size_t(Current - 1)], ppi);
    }
    View->Show(std::move(image));
}

const QImage& TFilePreview::PageImage() const {
    static const QImage none;
    return View ? View->Image : none;
}
