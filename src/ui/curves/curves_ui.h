#pragma once
// The curves page's controls. They belong to the page and to the main window, whose page it is:
// only the page's units and the main window's side include this header; the tests find a control
// by its object name. curves_layout.cpp makes and names them, parented to the page, which owns
// them.
#include "ui/kit/plot_box.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;
class TCurvesPage;
class TGridPicture;

struct TCurvesPageUi {
    // Controls, at their designed places on the 499 by 300 page.
    QFrame* Shape1 = nullptr;
    QLabel* LblPressCalc = nullptr;
    TGridPicture* ImageGrid4 = nullptr;
    TGridPicture* ImageGrid5 = nullptr;
    TGridPicture* ImageGrid6 = nullptr;
    TGridPicture* ImageGrid7 = nullptr;
    TGridPicture* Image2 = nullptr;
    TPlotBox* PaintBox1 = nullptr;
    QLabel* Lbl5I = nullptr;
    QLabel* Lbl4I = nullptr;
    QLabel* Lbl3I = nullptr;
    QLabel* Lbl2I = nullptr;
    QLabel* Lbl1I = nullptr;
    QLabel* Lbl0I = nullptr;
    QLabel* LabelA = nullptr;
    QLabel* LabelB = nullptr;
    QLabel* LabelC = nullptr;
    QLabel* LabelD = nullptr;
    QLabel* LabelE = nullptr;
    QLabel* Lbl0V = nullptr;
    QLabel* Lbl1V = nullptr;
    QLabel* Lbl2V = nullptr;
    QLabel* Lbl3V = nullptr;
    QLabel* Lbl4V = nullptr;
    QLabel* Lbl5V = nullptr;
    QLabel* Lbl6V = nullptr;
    QLabel* Lbl7V = nullptr;
    QLabel* Lbl8V = nullptr;
    QLabel* Lbl9V = nullptr;
    QLabel* Lbl10V = nullptr;
    QLabel* LblZero = nullptr;
    QWidget* ShapeV = nullptr;
    QWidget* ShapeI = nullptr;
    QToolButton* SpdBtnTrnsfr = nullptr;
    QToolButton* SpdBtnPlateLines = nullptr;
    QToolButton* SpdBtnGridLines = nullptr;
    QToolButton* SpdBtnImax = nullptr;
    QToolButton* SpdBtnWp = nullptr;
    QToolButton* SpdBtnVmax = nullptr;
    QToolButton* SpdBtnIVPoints = nullptr;
    QToolButton* SpdBtnRk = nullptr;
    QToolButton* SpdBtnLoadLine = nullptr;
    QToolButton* SpdBtnSetup = nullptr;
    QToolButton* SpeedButton37 = nullptr;
    // The setup box and its contents.
    QFrame* Panel1 = nullptr;
    QCheckBox* ChkBxPosVg = nullptr;
    QLabel* Label83 = nullptr;
    QComboBox* CmbBxEndI = nullptr;
    QLabel* Label82 = nullptr;
    QComboBox* CmbBxEndV = nullptr;
    QLabel* lblLines = nullptr;
    QComboBox* CmbBxGridLines = nullptr;
    QLabel* Label85 = nullptr;
    QComboBox* CmbBxGridV = nullptr;
    QFrame* Bevel27 = nullptr;
    QRadioButton* RdBtnI = nullptr;
    QRadioButton* RdBtnV = nullptr;
};

TCurvesPageUi& UiOf(TCurvesPage& page);
const TCurvesPageUi& UiOf(const TCurvesPage& page);
