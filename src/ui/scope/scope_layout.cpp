// The oscilloscope page's controls at their designed places (pixels at 96 dots per inch): the
// screen and its axis labels, the mode, display and waveform buttons and the two lists.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "ui/kit/fonts.h"
#include "ui/kit/hints.h"
#include "ui/kit/tag.h"
#include "ui/scope/scope_display.h"
#include "ui/scope/scope_page.h"
#include "ui/scope/scope_ui.h"

namespace {

constexpr const char* kVoltsPerDivision[] = {"10",  "20",  "30",  "40",  "50",   "75",   "100", "200",
                                             "300", "400", "500", "750", "1000", "1500", "2000"};
constexpr const char* kFrequencies[] = {"500", "1000", "2000"};
constexpr int kStartVoltsPerDivision = 7; // "200"
constexpr int kStartFrequency = 1;        // "1000"

// The 17 by 17 glyph of one period of a waveform for the waveform buttons.
QIcon WaveGlyph(int kind) {
    QPixmap pixmap(17, 17);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1.2));
    QPainterPath path;
    switch (kind) {
    case 0: // sine
        path.moveTo(1, 8.5);
        for (int i = 1; i <= 30; ++i) {
            const double t = i / 30.0;
            path.lineTo(1 + 15 * t, 8.5 - 6.5 * std::sin(2 * std::numbers::pi * t));
        }
        break;
    case 1: // square
        path.moveTo(1, 8.5);
        path.lineTo(1, 2);
        path.lineTo(8.5, 2);
        path.lineTo(8.5, 15);
        path.lineTo(16, 15);
        path.lineTo(16, 8.5);
        break;
    default: // triangle
        path.moveTo(1, 8.5);
        path.lineTo(4.75, 2);
        path.lineTo(12.25, 15);
        path.lineTo(16, 8.5);
        break;
    }
    painter.drawPath(path);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

void TScopePage::CreateControls() {
    resize(499, 300);
    Ui->ImageWave = new TScopeGrid(this);
    Ui->ImageWave->setGeometry(25, 4, 472, 260);
    Ui->BevelWave = new QFrame(this);
    Ui->BevelWave->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Ui->BevelWave->setLineWidth(1);
    Ui->BevelWave->setGeometry(28, 8, 466, 252);
    Ui->PaintBox2 = new TScopeDisplay(this);
    Ui->PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    Ui->PaintBox2->setGeometry(29, 9, 464, 250);
    Ui->PaintBox2->ClearToGrid(); // at its designed size before it is first shown
    Ui->ImageWave->SetScreen(Ui->PaintBox2);

    const auto axisLabel = [this](const char* name, const char* caption, int top) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(ArialPx(9));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setGeometry(0, top, 28, 11);
        return label;
    };
    Ui->LabelV1 = axisLabel("LabelV1", "400v", 5);
    Ui->LabelV2 = axisLabel("LabelV2", "200v", 66);
    Ui->LabelV3 = axisLabel("LabelV3", "0v", 128);
    Ui->LabelV4 = axisLabel("LabelV4", "-200v", 190);
    Ui->LabelV5 = axisLabel("LabelV5", "-400v", 251);
    Ui->LabelIncV = axisLabel("LabelIncV", "40v", 115);
    Ui->LabelIncV->setAttribute(Qt::WA_TranslucentBackground);

    const auto caption = [this](const char* name, const char* text, int left) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setObjectName(QString::fromLatin1(name));
        label->move(left, 261);
        label->adjustSize();
        return label;
    };
    Ui->Label61 = caption("Label61", "Mode", 6);
    Ui->Label68 = caption("Label68", "Display", 112);
    Ui->Label47 = caption("Label47", " WaveForm", 222);
    Ui->Label77 = caption("Label77", "V/Div", 318);
    Ui->Label78 = caption("Label78", "Frequency", 388);
    Ui->Label70 = caption("Label70", "Create", 464);

    const auto button = [this](const char* name, const char* text, QRect place, int tag, const char* hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        b->setFont(ArialPx(11));
        b->setGeometry(place);
        SetTag(b, tag);
        b->setMouseTracking(true);
        if (hint)
            SetHint(b, QString::fromLatin1(hint));
        return b;
    };
    Ui->SpdBtnAC =
        button("SpdBtnAC", "AC", {6, 275, 49, 21}, 80, "| Press to view the waveform's AC content solely.");
    Ui->SpdBtnDC =
        button("SpdBtnDC", "DC", {54, 275, 49, 21}, 81,
               "| Press to view the waveform's DC content solely, which encludes both the plate and "
               "grid DC voltages.");
    Ui->SpdBtnInput = button("SpdBtnInput", "Grid", {112, 275, 49, 21}, 82,
                             "| Check to display the input signal at the grid.");
    Ui->SpdBtnOutput = button("SpdBtnOutput", "Plate", {160, 275, 49, 21}, 83,
                              "| Check to display the output signal at the plate.");
    Ui->SpdBtnSine = button("SpdBtnSine", "", {222, 275, 29, 21}, 84, "| Press to choose a sine waveform.");
    Ui->SpdBtnSqr = button("SpdBtnSqr", "", {250, 275, 29, 21}, 84, "| Press to choose a square waveform.");
    Ui->SpdBtnTri = button("SpdBtnTri", "", {278, 275, 29, 21}, 84, "| Press to choose a triangle waveform.");
    Ui->SpeedButton38 = button("SpeedButton38", "BMP", {464, 275, 33, 21}, 87, nullptr);
    Ui->SpdBtnSine->setIcon(WaveGlyph(0));
    Ui->SpdBtnSqr->setIcon(WaveGlyph(1));
    Ui->SpdBtnTri->setIcon(WaveGlyph(2));
    for (QToolButton* b : {Ui->SpdBtnSine, Ui->SpdBtnSqr, Ui->SpdBtnTri})
        b->setIconSize(QSize(17, 17));

    for (QToolButton* b : {Ui->SpdBtnAC, Ui->SpdBtnDC, Ui->SpdBtnInput, Ui->SpdBtnOutput, Ui->SpdBtnSine,
                           Ui->SpdBtnSqr, Ui->SpdBtnTri})
        b->setCheckable(true);
    ModeGroup = new QButtonGroup(this);
    ModeGroup->setExclusive(true);
    ModeGroup->addButton(Ui->SpdBtnAC);
    ModeGroup->addButton(Ui->SpdBtnDC);
    WaveGroup = new QButtonGroup(this);
    WaveGroup->setExclusive(true);
    WaveGroup->addButton(Ui->SpdBtnSine);
    WaveGroup->addButton(Ui->SpdBtnSqr);
    WaveGroup->addButton(Ui->SpdBtnTri);
    Ui->SpdBtnAC->setChecked(true);
    Ui->SpdBtnOutput->setChecked(true);
    Ui->SpdBtnSqr->setChecked(true);

    const auto list = [this](const char* name, QRect place, int tag, const char* hint, const auto& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(false);
        for (const char* item : items)
            c->addItem(QString::fromLatin1(item));
        c->setGeometry(place);
        SetTag(c, tag);
        SetHint(c, QString::fromLatin1(hint));
        return c;
    };
    Ui->CmbBxVperD =
        list("CmbBxVperD", {318, 276, 65, 20}, 85, "| Volts per Division on the Y axis.", kVoltsPerDivision);
    Ui->CmbBxFreq =
        list("CmbBxFreq", {388, 276, 65, 20}, 86, "| Choose the frequency to be displayed.", kFrequencies);
    Ui->CmbBxVperD->setCurrentIndex(kStartVoltsPerDivision);
    Ui->CmbBxFreq->setCurrentIndex(kStartFrequency);
}
