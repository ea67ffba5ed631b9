// The print-status window's controls: the sunken status panel with its bold text, and the button
// that cancels the run and then closes the window.
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "reports/rpform.h"
#include "ui/kit/hints.h"

namespace {
const char* const kCancelHint = "Press to Cancel Printing| Press to cancel printing report.";
} // namespace

void TReportForm::CreateControls() {
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(QStringLiteral("Print Status"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(362, 128);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("StatusBevel"));
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(6, 6, 350, 62);

    Label1 = new QLabel(QStringLiteral("Printing Status"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 346, 58);
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(13);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: black"));

    BitBtn1 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn1->setGeometry(143, 84, 77, 27);
    SetHint(BitBtn1, QString::fromLatin1(kCancelHint));
}
