#include "reports/preview.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "ui/kit/guard.h"
#include "ui/kit/hints.h"

TPreviewForm::TPreviewForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Corvane Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::WindowModal);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    setFont(font);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setFixedHeight(41);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    QFont bold = font;
    bold.setBold(true);

    auto addButton = [&](QToolButton*& field, const char* name, const char* caption, const char* hint) {
        field = new QToolButton(bar);
        field->setObjectName(QString::fromLatin1(name));
        field->setText(QString::fromLatin1(caption));
        field->setMinimumSize(30, 28);
        SetHint(field, QString::fromLatin1(hint));
        row->addWidget(field);
    };
    auto addEdit = [&](QLineEdit*& field, const char* name, const char* hint) {
        field = new QLineEdit(bar);
        field->setObjectName(QString::fromLatin1(name));
        field->setFont(bold);
        field->setFixedWidth(56);
        SetHint(field, QString::fromLatin1(hint));
        row->addWidget(field);
    };

    auto addCaption = [&](const char* name, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption), bar);
        label->setObjectName(QString::fromLatin1(name));
        row->addWidget(label);
    };

    addCaption("ZoomCaption", "Zoom %");
    addEdit(ZoomEdit, "ZoomEdit", "Enter Zoom %| Enter zoom percentage.");
    addButton(SBZoomIn, "SBZoomIn", "+", "Zoom In| Press to zoom in.");
    addButton(SBZoomOut, "SBZoomOut", "-", "Zoom Out| Press to zoom out.");
    addButton(SBZoomPageWidth, "SBZoomPageWidth", "Width",
              "Zoom Page Width| Press to zoom to full page width view.");
    addButton(SBZoomPage, "SBZoomPage", "Page", "Zoom Whole Page| Press to zoom to whole page view.");
    addButton(SBPrint, "SBPrint", "Print", "Print| press to print report.");
    row->addSpacing(12);
    addCaption("PageCaption", "Page #");
    addEdit(PageEdit, "PageEdit", "Enter Page Number| Enter the page number you wish to see displayed.");
    addButton(SBPrevPage, "SBPrevPage", "<", "Previous Page| Press to move to previous page.");
    addButton(SBNextPage, "SBNextPage", ">", "Next Page| Press to move to next page.");
    SBPrevPage->setEnabled(false);

    auto* bevel = new QFrame(bar);
    bevel->setObjectName(QStringLiteral("PageBevel"));
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    SetHint(bevel, QStringLiteral("Page Status| Page status."));
    auto* bevelRow = new QHBoxLayout(bevel);
    bevelRow->setContentsMargins(2, 2, 2, 2);
    PageLabel = new QLabel(QStringLiteral("Page 1 of 1"), bevel);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageLabel->setAlignment(Qt::AlignCenter);
    PageLabel->setMinimumWidth(110);
    PageLabel->setAutoFillBackground(true);
    PageLabel->setStyleSheet(QStringLiteral("color: aqua; background: black"));
    bevelRow->addWidget(PageLabel);
    row->addWidget(bevel);
    row->addStretch(1);
    addButton(SBDone, "SBDone", "E&xit", "Exit Print Preview| Press to exit report preview.");

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(ScrollBox1, 1);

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

    FormCreate(this);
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
