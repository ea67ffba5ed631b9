#pragma once
// The schematic page's controls. They belong to the page and to the main window, whose page it is:
// only the page's units and the main window's side include this header; the tests find a control
// by its object name. schematic_layout.cpp makes and names them, parented to the page, which owns
// them.
class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class TRadioGroup;
class TSchematicPage;
class TSchematicPicture;
class TShape;

struct TSchematicPageUi {
    // The controls, named as the main window's rules know them.
    TShape* Shape2 = nullptr;
    QFrame* Bevel17 = nullptr;
    QLabel* Label42 = nullptr;
    QLabel* Label44 = nullptr;
    TShape* Shape3 = nullptr;
    TShape* Shape4 = nullptr;
    TShape* Shape5 = nullptr;
    TShape* Shape6 = nullptr;
    TShape* ShapeUnits = nullptr;
    QLabel* LblUnits = nullptr;
    TSchematicPicture* ImageTri = nullptr;
    TSchematicPicture* ImageTriRk = nullptr;
    TSchematicPicture* ImagePent = nullptr;
    TSchematicPicture* ImagePentRk = nullptr;
    TSchematicPicture* ImageDirAc = nullptr;
    TSchematicPicture* ImageDirACRk = nullptr;
    TSchematicPicture* ImageDirDC = nullptr;
    TSchematicPicture* ImageDirDCRk = nullptr;
    TSchematicPicture* ImageDDCCT = nullptr;
    TSchematicPicture* ImageDDCRkCT = nullptr;
    TSchematicPicture* ImageD1RgAd = nullptr;
    TSchematicPicture* ImageD1RgAdRk = nullptr;
    TSchematicPicture* ImageD1RgFx = nullptr;
    TSchematicPicture* ImageD1RgFxRk = nullptr;
    TSchematicPicture* ImageD2RgAd = nullptr;
    TSchematicPicture* ImageD2RgAdRk = nullptr;
    TSchematicPicture* ImageD2RgFx = nullptr;
    TSchematicPicture* ImageD2RgFxRk = nullptr;
    QLabel* LblBPlus = nullptr;
    QLabel* LblVp = nullptr;
    QLabel* LblBiasV = nullptr;
    QLabel* LblVRk = nullptr;
    QLabel* LblVh = nullptr;
    QLabel* LblVh2 = nullptr;
    QLabel* LblFilV = nullptr;
    QLabel* LblFilV2 = nullptr;
    QLabel* LblVacIn = nullptr;
    QLabel* LblVacIn2 = nullptr;
    QLabel* LblInputCap = nullptr;
    QLabel* LblGridStop = nullptr;
    QLabel* LblRg = nullptr;
    QLabel* LblRk = nullptr;
    QLabel* LblRkW = nullptr;
    QLabel* LblRkCap = nullptr;
    QLabel* LblR1 = nullptr;
    QLabel* LblR2 = nullptr;
    QLabel* LblTran = nullptr;
    QLabel* LblRl = nullptr;
    QLabel* LblTube = nullptr;
    QLabel* LblReg = nullptr;
    QLabel* LblReg2 = nullptr;
    QFrame* Bevel50 = nullptr;
    QLabel* Label65 = nullptr;
    QRadioButton* RadioButtonCathode = nullptr;
    QRadioButton* RadioButtonFixed = nullptr;
    QFrame* Bevel39 = nullptr;
    QLabel* Label48 = nullptr;
    TRadioGroup* RdGrpACDC = nullptr;
    TRadioGroup* RdGrpTran = nullptr;
    TRadioGroup* RdGrpPS = nullptr;
    QCheckBox* ChckBxShowV = nullptr;
    QCheckBox* ChckBxShowVal = nullptr;
};

TSchematicPageUi& UiOf(TSchematicPage& page);
const TSchematicPageUi& UiOf(const TSchematicPage& page);
