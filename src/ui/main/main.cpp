// The main window's life: creation, first showing, the typing wait, closing, the about box.
#include "ui/main/main.h"
#include "ui/curves/curves_ui.h"
#include "ui/main/main_ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "platform/convert.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/fonts.h"
#include "ui/kit/guard.h"
#include "ui/kit/printer.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/tag.h"
#include "ui/kit/timing.h"
#include "ui/splash/splash.h"

namespace {
constexpr int kDesignedWidth = 648;
constexpr int kNarrowScreen = 800;
} // namespace

TMainForm::TMainForm(QWidget* parent, TSplashForm* splash)
    : QMainWindow(parent), Ui(std::make_unique<TMainFormUi>()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Corvane"));
    InstallFontSubstitutions();
    CreateControls();
    ConnectControls();
    resize(kDesignedWidth, menuBar()->sizeHint().height() + 329);
    RunGuarded(this, [this, splash] {
        const auto closeSplash = qScopeGuard([splash] {
            if (splash)
                splash->close();
        });
        FormCreate(splash);
    });
    SetupQuickHelp();
    PowerTubesDlg = std::make_unique<TPowerTubesDlg>(*this, this);
}

TMainFormUi& UiOf(TMainForm& form) {
    return *form.Ui;
}
const TMainFormUi& UiOf(const TMainForm& form) {
    return *form.Ui;
}

TMainForm::~TMainForm() {
    // The controls outlive the window's own part: nothing they do on the way (a field that loses
    // the focus) may reach its handlers or its Quick Help filter.
    delete HelpFilter;
    DisconnectControls(this);
    if (DelayLoop)
        DelayLoop->quit();
}

void TMainForm::FormCreate(TSplashForm* splash) {
    // The hint line shows every status tip that reaches the window (event()).
    // The start circuit, with the options of the menus' check marks.
    CircuitState& circuit = TheCircuit();
    circuit.SetStartValues();
    circuit.Fine1 = Ui->Fine1->isChecked();
    circuit.AddRectification1 = Ui->AddRectification1->isChecked();
    circuit.OutputinRMS1 = Ui->OutputinRMS1->isChecked();
    // The start transformer.
    Ui->CmbBxTran->setCurrentIndex(82);
    CmbBxTranChange(this);
    PresetPages();
    // The start tube, selected without the tube change: the start model stays until a tube is chosen.
    Ui->CmbBxTube->setCurrentIndex(15);
    SplashHold();
    if (splash)
        splash->close();
    // A screen narrower than 800 pixels offers no Expand.
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->geometry().width() < kNarrowScreen)
        Ui->ExpandCorvane1->setEnabled(false);
    SetupStepButtonGlyphs();
    ReadSettings();
    // What the window adds to the client area's height, kept for the minimum height.
    FMinHeightExtra = OuterHeight() - ClientHeight() + Ui->StatusLine->height() + 1;
}

void TMainForm::PresetPages() {
    UiOf(*Ui->CurvesPage).CmbBxEndI->setCurrentIndex(3);
    // The curves page starts with its own end voltages and steps.
    SetTag(UiOf(*Ui->CurvesPage).Lbl0V, UiOf(*Ui->CurvesPage).Lbl0V->x());
    // The oscilloscope page starts at "1000" and 200 V per division by itself.
    TheCircuit().WaveRecalc = true;
}

void TMainForm::RunIdleCurrentRule(QObject* Sender) {
    IqCmbBxChange(Sender);
}

void TMainForm::FormShow(QObject* Sender) {
    RunIdleCurrentRule(Sender);
    CalcBtnClick(Sender);
    Ui->CmbBxTube->resize(Ui->CmbBxTube->width(), Ui->UnitsSpnEdt->height());
    Ui->UnitsSpnEdt->resize(Ui->UnitsSpnEdt->width(), Ui->CmbBxTube->height());
    Ui->CmbBxTube->resize(Ui->CmbBxTube->width(), Ui->UnitsSpnEdt->height());
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (Shown)
        return;
    Shown = true;
    RunGuarded(this, [this] { FormShow(this); });
}

void TMainForm::FormClose() {
    // Closing stays possible when the settings cannot be written: the error is shown, the
    // window closes.
    RunGuarded(this, [this] { WriteSettings(); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    Closing = true;
    if (DelayLoop)
        DelayLoop->quit();
    FormClose();
    event->accept();
}

void TMainForm::Exit1Click(QObject*) {
    close();
}

void TMainForm::BringToFront() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::ShowHint(const QString& hint) {
    Ui->LabelHint->setText(hint);
}

void TMainForm::Delay(unsigned milliseconds) {
    if (FDelayActive)
        return;
    // The loop and the timer belong to the wait, not to the window, and the wait's end reaches
    // the window only through a guarded pointer: a window destroyed while the wait runs quits
    // the loop from its destructor, and the end then touches neither it nor its children.
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(ScaledMs(static_cast<int>(milliseconds)));
    connect(&timer, &QTimer::timeout, this, [this, &timer] { DelayTimerTimer(&timer); });
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    const auto end = qScopeGuard([form = QPointer<TMainForm>(this)] {
        if (form) {
            form->FDelayActive = false;
            form->DelayLoop = nullptr;
        }
    });
    timer.start();
    FDelayActive = true;
    DelayLoop = &loop;
    if (!Closing)
        loop.exec();
}

void TMainForm::DelayTimerTimer(QObject* Sender) {
    if (auto* timer = qobject_cast<QTimer*>(Sender))
        timer->stop();
    if (DelayLoop)
        DelayLoop->quit();
}

namespace {

// Kilobytes from a /proc/meminfo line, or -1.
long long MemInfoKb(const QByteArray& info, const char* key) {
    for (const QByteArray& line : info.split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2)
            return parts[1].toLongLong();
    }
    return -1;
}

} // namespace

QString TMainForm::AboutText() const {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    QByteArray info;
    if (meminfo.open(QIODevice::ReadOnly))
        info = meminfo.readAll();
    const long long availableKb = std::max(0LL, MemInfoKb(info, "MemAvailable:"));
    const long long totalKb = MemInfoKb(info, "MemTotal:");
    const QString freeKb = QString::fromStdString(FormatFloat(",###", static_cast<Extended>(availableKb)));
    const QString percentFree =
        totalKb > 0 ? QString::number(availableKb * 100 / totalKb) : QStringLiteral("0");
    const QStringList lines{
        QStringLiteral("Corvane 1.01"),
        QStringLiteral(" "),
        QStringLiteral("Memory: ") + freeKb + QStringLiteral(" KB Free"),
        // Linux keeps no fixed resource heaps; the share of free memory is the nearest figure.
        QStringLiteral("System Resources: ") + percentFree + QStringLiteral("% Free"),
        QStringLiteral("User Resources: no fixed limit on this system"),
        QStringLiteral("GDI Resources: no fixed limit on this system"),
        QStringLiteral(" "),
    };
    return lines.join(QLatin1Char('\n'));
}

void TMainForm::HelpAbout(QObject*) {
    ShowInformation(this, AboutText());
}

void TMainForm::PrinterSetup1Click(QObject*) {
    RunPrinterSetup(this);
}

// ---- host interfaces of the pages

void TMainForm::QuickHelp1Click(QObject*) {
    if (HelpForm)
        HelpForm->ShowAndRaise();
}

void TMainForm::CurvesControlHovered(int tag) {
    ShowHoveredTopic(tag, nullptr);
}
void TMainForm::CurvesFieldEntered(int tag) {
    ShowEnteredTopic(tag);
}
void TMainForm::CurvesFieldKeyDown(int tag, int key, Qt::KeyboardModifiers) {
    PageFieldKeyDown(tag, key);
}
void TMainForm::ScopeControlHovered(int tag) {
    ShowHoveredTopic(tag, nullptr);
}
void TMainForm::ScopeFieldEntered(int tag) {
    ShowEnteredTopic(tag);
}
void TMainForm::ScopeFieldKeyDown(int tag, int key, Qt::KeyboardModifiers) {
    PageFieldKeyDown(tag, key);
}
int TMainForm::TubeComboIndex() const {
    return Ui->CmbBxTube->currentIndex();
}
void TMainForm::SetTubeComboIndex(int index) {
    Ui->CmbBxTube->setCurrentIndex(index);
}
void TMainForm::TubeListUpdateSchematic() {
    Ui->SchematicPage->UpdateSchematic();
}
bool TMainForm::CurveOverlayDown() const {
    for (const QToolButton* overlay :
         {UiOf(*Ui->CurvesPage).SpdBtnImax, UiOf(*Ui->CurvesPage).SpdBtnWp, UiOf(*Ui->CurvesPage).SpdBtnVmax,
          UiOf(*Ui->CurvesPage).SpdBtnIVPoints, UiOf(*Ui->CurvesPage).SpdBtnLoadLine})
        if (overlay->isChecked())
            return true;
    return false;
}
bool TMainForm::CurvesPageShowing() const {
    return !Ui->Curves1->isEnabled();
}
void TMainForm::RedrawCurvePlot() {
    Ui->CurvesPage->RedrawSelectedPlot();
}
void TMainForm::ShowTubePictures(std::string_view outline, std::string_view base) {
    ShowTubePicture(Ui->ImageBase, base);
    ShowTubePicture(Ui->ImageOutline, outline);
}
void TMainForm::SetHelpTopic(int topic) {
    FHelpTopic = topic;
}
void TMainForm::ShowQuickHelp() {
    QuickHelp1Click(this);
}
void TMainForm::RefreshQuickHelp() {
    if (HelpForm)
        HelpForm->RefreshIfVisible();
}
void TMainForm::SetHelpTopicList(const QStringList& names) {
    if (HelpForm)
        HelpForm->SetTopicList(names);
}
void TMainForm::SelectHelpTopicEntry(int index) {
    if (HelpForm)
        HelpForm->SelectTopic(index);
}
void TMainForm::FillHelpTopics() {
    if (HelpForm)
        HelpForm->FillHelpTopics();
}

QString TMainForm::IqCmbBxText() const {
    return Ui->IqCmbBx->currentText();
}
QString TMainForm::RloadCmbBxText() const {
    return Ui->RloadCmbBx->currentText();
}
QString TMainForm::CmbBxTranText() const {
    return Ui->CmbBxTran->currentText();
}
QString TMainForm::CmbBxTubeText() const {
    return Ui->CmbBxTube->currentText();
}
QString TMainForm::LabelVgIdleCaption() const {
    return Ui->LabelVgIdle->text();
}
QString TMainForm::CkLblCaption() const {
    return Ui->CkLbl->text();
}
