#pragma once
// The tube list dialog: browse the 36 built-in tubes with a data-sheet summary, an outline and a
// base pin-out drawing, and choose one. It is created once at start and kept for the whole run:
// the main window's tube change keeps its selection in step and takes the chosen tube's two
// pictures from it.
//
// What the main window does with it:
//   - at start, after the Quick Help window: PowerTubesDlg = std::make_unique<TPowerTubesDlg>(*this, this);
//     (the dialog reads the tube combo's position and sets the pop-up hint delay);
//   - its tube change CmbBxTubeChange, after storing TubeName:
//         PowerTubesDlg->FollowMainTube(CmbBxTube->currentIndex());
//   - Tubelist1Click (both menus): RunTubeListCommand(*PowerTubesDlg, *this);
// Its controls and handlers are its own; each control's object name is its member's name.
#include "ui/kit/quick_help_host.h"
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <string_view>

class QButtonGroup;
class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSvgWidget;
class QToolButton;

// What the dialog needs of the main window.
class ITubeListHost : public IQuickHelpHost {
public:
    // The tube combo box CmbBxTube: its position (-1 when nothing is selected), and setting it
    // from code, which runs no handler.
    virtual int TubeComboIndex() const = 0;
    virtual void SetTubeComboIndex(int index) = 0;
    // The tube change (loads the tube, marks the results stale; no calculation).
    virtual void CmbBxTubeChange(QObject* Sender) = 0;
    // The schematic page's picture and values.
    virtual void TubeListUpdateSchematic() = 0;
    // True when one of the curve overlays SpdBtnImax, SpdBtnWp, SpdBtnVmax, SpdBtnIVPoints or
    // SpdBtnLoadLine is down.
    virtual bool CurveOverlayDown() const = 0;
    // The curves frame Shape1.
    virtual void SetShape1Colour(const QColor& colour) = 0;
    // True while the curves page shows (its command Curves1 is disabled).
    virtual bool CurvesPageShowing() const = 0;
    // Draws the plot whose selector is down again: grid lines, then transfer, then plate lines.
    virtual void RedrawCurvePlot() = 0;
    // The results panel shows these two tube pictures (names as TubeOutlineNames and
    // TubeBaseNames give them).
    virtual void ShowTubePictures(std::string_view outline, std::string_view base) = 0;
};

// The texts one list position shows: the name in the caption and the nine value labels in the
// order mu, gm, rp, Imax, Vmax, Wmax, Vh, Ih, Cpg. They are the dialog's own texts, not derived
// from the library's ratings.
struct TubeDisplayRow {
    std::string_view CaptionName;
    std::array<std::string_view, 9> Values;
};
// The row of a list position 0..35, or nullptr.
const TubeDisplayRow* TubeDisplayRowAt(int position);

// The pictures. Names are the picture objects' names ("ImageP_300B", "Imageb_6C33", ...); the
// resource of a picture is ":/tubes/<name>.svg".
inline constexpr int TubeOutlineCount = 15;
inline constexpr int TubeBaseCount = 13;
std::array<std::string_view, TubeOutlineCount> TubeOutlineNames();
std::array<std::string_view, TubeBaseCount> TubeBaseNames();
QString TubePictureResource(std::string_view pictureName);
// The outline and base picture of a list position 0..35; empty outside.
std::string_view TubeOutlineOf(int position);
std::string_view TubeBaseOf(int position);
// A picture rendered for a label that stretches it: large enough to stay sharp when the window
// is expanded or printed. Rendered once and shared.
QPixmap TubePicturePixmap(std::string_view pictureName);
// Puts a picture into a label and records its resource in the label's "PictureResource"
// property, so that print can draw the vector picture.
void ShowTubePicture(QLabel* label, std::string_view pictureName);
// The pictures the results panel shows before the first tube change: those of "300B WE".
void ShowDefaultTubePictures(QLabel* outline, QLabel* base);

// The program-wide pause before a pop-up hint appears.
void SetHintPause(int milliseconds);
int HintPause();

class TPowerTubesDlg final : public QDialog {
    Q_OBJECT
public:
    // parent: the main window (the dialog is window-modal over it).
    TPowerTubesDlg(ITubeListHost& host, QWidget* parent = nullptr);
    ~TPowerTubesDlg() override;

    // RdGrpTubes' selection. Setting a position that is not selected runs RdGrpTubesClick as a
    // user's click does; -1 clears the selection and runs nothing.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The main window's tube change: selects its position (as SetItemIndex) and hands the
    // position's outline and base to the main window's pictures, as Accept does.
    void FollowMainTube(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands the selected position's outline and base to the main window's pictures.
    void BitBtn1Click(QObject* Sender);
    void RdGrpTubesClick(QObject* Sender);
    void GrpBxUpdate(QObject* Sender);
    void SpdBtnDataClick(QObject* Sender);
    void SpdBtnProfileClick(QObject* Sender);
    void SpdBtnBaseClick(QObject* Sender);

    void FormShow(QObject* Sender);
    // F1 on Accept, Cancel or the window; returns true when the key was used.
    bool FormKeyDown(QObject* Sender, int Key);
    // Focus entering the list: its topic, without the hover frame.
    void RdGrpTubesEnter(QObject* Sender);

    // The picture with this object name, or nullptr.
    QSvgWidget* Picture(std::string_view name) const;

    void FormCreate();
    // The controls at their designed places (ptubes_layout.cpp).
    void CreateControls();
    void CreateDataPanel();
    void CreateButtons();
    void CreatePictures();
    void ConnectHandlers();
    std::array<QLabel*, 9> ValueLabels() const;
    std::array<QLabel*, 10> DataLabels() const;

    ITubeListHost& Host;
    TDialogQuickHelp* Help = nullptr;
    std::array<QSvgWidget*, TubeOutlineCount + TubeBaseCount> Pictures{};

    // ---- controls, each named as its member
    QGroupBox* RdGrpTubes = nullptr;
    QButtonGroup* TubeButtons = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Labelmu = nullptr;
    QLabel* Labelgm = nullptr;
    QLabel* Labelrp = nullptr;
    QLabel* LabelImax = nullptr;
    QLabel* LabelVmax = nullptr;
    QLabel* LabelWmax = nullptr;
    QLabel* LabelVh = nullptr;
    QLabel* LabelIh = nullptr;
    QLabel* LabelCpg = nullptr;
    QFrame* Bevel31 = nullptr;
    QFrame* Bevel32 = nullptr;
    QFrame* Bevel33 = nullptr;
    QFrame* Bevel35 = nullptr;
    QFrame* Bevel36 = nullptr;
    QFrame* Bevel37 = nullptr;
    QFrame* Bevel4 = nullptr;
    QFrame* Bevel5 = nullptr;
    QFrame* Bevel6 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QButtonGroup* DisplayButtons = nullptr;
    QToolButton* SpdBtnData = nullptr;
    QToolButton* SpdBtnProfile = nullptr;
    QToolButton* SpdBtnBase = nullptr;
    QGroupBox* GrpBx1 = nullptr;
};

// Shows the dialog modally; true exactly when it closed through Accept.
bool ExecuteTubeList(TPowerTubesDlg& Dialog);

// The "Tube List..." command: the dialog, and on Accept the chosen tube becomes the main
// window's, the tube change runs, then the schematic and the shown curve plot follow.
void RunTubeListCommand(TPowerTubesDlg& Dialog, ITubeListHost& Host);
