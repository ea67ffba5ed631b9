// The print preview's controls: the tool bar (zoom, print, page number, page status, exit) over
// the scrolling page area.
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "reports/preview.h"
#include "ui/kit/hints.h"

void TPreviewForm::CreateControls() {
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Corvane Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::WindowModal);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    setFont(font);

    QFrame* bar = CreateToolBar();
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(ScrollBox1, 1);
}

QFrame* TPreviewForm::CreateToolBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setFixedHeight(41);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    QFont bold = font();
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
    return bar;
}
