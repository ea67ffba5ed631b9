#include "reports/preview.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <cmath>

#include "ui/kit/guard.h"

TPreviewForm::TPreviewForm(QWidget* parent) : QDialog(parent) {
    CreateControls();
    ConnectHandlers();
    FormCreate(this);
}

void TPreviewForm::ConnectHandlers() {
    FilePreview1.SetScrollBox(ScrollBox1);
    FilePreview1.OnPageChange = [this] { FilePreview1PageChange(nullptr); };
    FilePreview1.OnZoomChange = [this] { FilePreview1ZoomChange(nullptr); };
    auto click = [this](QToolButton* button, void (TPreviewForm::*handler)(QObject*)) {
        connect(button, &QToolButton::clicked, this,
                [this, button, handler] { RunGuarded(this, [&] { (this->*handler)(button); }); });
    };
    click(SBZoomIn, &TPreviewForm::SBZoomInClick);
    click(SBZoomOut, &TPreviewForm::SBZoomOutClick);
    click(SBZoomPageWidth, &TPreviewForm::SBZoomPageWidthClick);
    click(SBZoomPage, &TPreviewForm::SBZoomPageClick);
    click(SBPrevPage, &TPreviewForm::SBPrevPageClick);
    click(SBNextPage, &TPreviewForm::SBNextPageClick);
    click(SBPrint, &TPreviewForm::SBPrintClick);
    click(SBDone, &TPreviewForm::SBDoneClick);
    // Enter and leaving the field both end the entry.
    connect(ZoomEdit, &QLineEdit::editingFinished, this,
            [this] { RunGuarded(this, [this] { ZoomEditExit(ZoomEdit); }); });
    connect(PageEdit, &QLineEdit::editingFinished, this,
            [this] { RunGuarded(this, [this] { PageEditExit(PageEdit); }); });
}

void TPreviewForm::SetRecording(TReportStream* stream) noexcept {
    FilePreview1.Stream = stream;
    FilePrinter1.Stream = stream;
}

TPreviewForm::~TPreviewForm() {
    // The edits lose the focus while the window's children are destroyed, after the members the
    // handlers use: they must not end an entry then.
    ZoomEdit->disconnect(this);
    PageEdit->disconnect(this);
}

void TPreviewForm::FormCreate(QObject*) {
    const QScreen* screen = this->screen();
    const bool standardDpi = screen && qRound(screen->logicalDotsPerInch()) == 96;
    resize(standardDpi ? 617 : 769, 480);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TPreviewForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!Started) {
        Started = true;
        RunGuarded(this, [this] { FormActivate(this); });
    }
}

void TPreviewForm::FormActivate(QObject*) {
    FilePreview1.StartPreview();
    if (FilePreview1.Pages() < 2)
        SBNextPage->setEnabled(false);
}

void TPreviewForm::FormClose(QObject*) {
    FilePreview1.FinishPreview();
}

void TPreviewForm::done(int result) {
    if (!Finished) {
        Finished = true;
        RunGuarded(this, [this] { FormClose(this); });
    }
    QDialog::done(result);
}

void TPreviewForm::SBZoomInClick(QObject*) {
    FilePreview1.ZoomIn();
}

void TPreviewForm::SBZoomOutClick(QObject*) {
    FilePreview1.ZoomOut();
}

void TPreviewForm::SBZoomPageWidthClick(QObject*) {
    FilePreview1.SetZoomFactor(FilePreview1.PageWidthZoom());
}

void TPreviewForm::SBZoomPageClick(QObject*) {
    FilePreview1.SetZoomFactor(FilePreview1.WholePageZoom());
}

void TPreviewForm::SBPrevPageClick(QObject*) {
    FilePreview1.PrevPage();
    SBPrevPage->setEnabled(FilePreview1.CurrentPage() != 1);
    SBNextPage->setEnabled(true);
}

void TPreviewForm::SBNextPageClick(QObject*) {
    FilePreview1.NextPage();
    SBPrevPage->setEnabled(true);
    SBNextPage->setEnabled(FilePreview1.CurrentPage() != FilePreview1.Pages());
}

void TPreviewForm::SBPrintClick(QObject*) {
    FilePrinter1.RunReport();
}

void TPreviewForm::SBDoneClick(QObject*) {
    close();
}

void TPreviewForm::FilePreview1PageChange(QObject*) {
    const int current = FilePreview1.CurrentPage();
    PageEdit->setText(QString::number(current));
    PageLabel->setText(
        QStringLiteral("Page %1 of %2").arg(current - FilePreview1.FirstPage + 1).arg(FilePreview1.Pages()));
}

void TPreviewForm::FilePreview1ZoomChange(QObject*) {
    ZoomEdit->setText(QString::number(FilePreview1.ZoomFactor(), 'f', 1));
    FilePreview1.RedrawPage();
}

void TPreviewForm::ZoomEditExit(QObject*) {
    bool ok = false;
    const double zoom = ZoomEdit->text().trimmed().toDouble(&ok);
    // "nan" and "inf" read as numbers but are no zoom.
    if (!ok || !std::isfinite(zoom) || zoom == FilePreview1.ZoomFactor())
        return;
    FilePreview1.SetZoomFactor(zoom);
}

void TPreviewForm::PageEditExit(QObject*) {
    bool ok = false;
    const int page = PageEdit->text().trimmed().toInt(&ok);
    if (!ok || page == FilePreview1.CurrentPage())
        return;
    FilePreview1.PlayPage(page);
    SBPrevPage->setEnabled(FilePreview1.CurrentPage() != 1);
    SBNextPage->setEnabled(FilePreview1.CurrentPage() != FilePreview1.Pages());
}
