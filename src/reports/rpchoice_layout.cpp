// The report chooser's controls: the page picture, the explaining text, the five report choices
// and the row of command buttons.
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <iterator>

#include "reports/rpchoice.h"

namespace {
struct TChoice {
    const char* Name;
    const char* Caption;
    int Top;
};
constexpr TChoice kChoices[] = {
    {"RdCircuit", "Amplifier Circuit Results", 72}, {"RdOrderForm", "Order Form", 98},
    {"RdCurves", "Plate IV Curves", 124},           {"RdReadMe", "ReadMe File", 150},
    {"RdScenario", "Scenario Data", 176},
};

struct TButton {
    const char* Name;
    const char* Caption;
    int Left;
};
constexpr TButton kButtons[] = {
    {"SpeedButton1", "Pre&view", 16},
    {"SpeedButton3", "&Print", 104},
    {"SpeedButton4", "&Setup", 192},
    {"SpeedButton2", "E&xit", 280},
};

} // namespace

void TPrintForm::CreateControls() {
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Report Printing Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(372, 250);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);

    // The decoration: a small page over its shadow.
    auto* shadow = new QFrame(this);
    shadow->setObjectName(QStringLiteral("PageShadow"));
    shadow->setGeometry(22, 22, 70, 90);
    shadow->setStyleSheet(QStringLiteral("background: grey"));
    auto* page = new QLabel(this);
    page->setObjectName(QStringLiteral("PagePicture"));
    page->setGeometry(16, 16, 70, 90);
    page->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    page->setWordWrap(true);
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    page->setFont(small);
    page->setStyleSheet(QStringLiteral("background: white; color: black"));
    page->setText(QStringLiteral("Corvane\n.........\n.........\n.........\n.........\n........."));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(104, 8, 256, 62); // four lines of text
    Label1->setWordWrap(true);
    Label1->setText(
        QStringLiteral("Corvane can print a report  for the current circuit or a copy of the ReadMe "
                       "file or an order form for this or other Keldane products."));

    QRadioButton** radios[] = {&RdCircuit, &RdOrderForm, &RdCurves, &RdReadMe, &RdScenario};
    QFont bold = font;
    bold.setBold(true);
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kChoices[i].Caption), this);
        radio->setObjectName(QString::fromLatin1(kChoices[i].Name));
        radio->setFont(bold);
        radio->setGeometry(120, kChoices[i].Top, 230, 22);
        *radios[i] = radio;
    }
    RdCircuit->setChecked(true);
    RdCircuit->setFocus();

    QToolButton** buttons[] = {&SpeedButton1, &SpeedButton3, &SpeedButton4, &SpeedButton2};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kButtons[i].Name));
        button->setText(QString::fromLatin1(kButtons[i].Caption));
        button->setGeometry(kButtons[i].Left, 208, 80, 28);
        button->setAutoRaise(false);
        *buttons[i] = button;
    }
}
