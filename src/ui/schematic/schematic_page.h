#pragma once
// The "Schematic" page of the main window: the circuit picture that fits the tube, bias method
// and heater supply, the circuit's values written onto it, and the bias and heater switches.
#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/schematic_index.h"

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class TRadioGroup;
class TSchematicPicture;
class TShape;

// What the page needs from the main window.
class ISchematicHost {
public:
    virtual ~ISchematicHost() = default;
    // Texts of the setup box's fields as they stand.
    virtual QString IqCmbBxText() const = 0;
    virtual QString RloadCmbBxText() const = 0;
    virtual QString CmbBxTranText() const = 0;
    virtual QString CmbBxTubeText() const = 0;
    // Captions of the results panel's idle grid-voltage and bypass-capacitor labels.
    virtual QString LabelVgIdleCaption() const = 0;
    virtual QString CkLblCaption() const = 0;
};

class TSchematicPage final : public QWidget {
    Q_OBJECT
public:
    explicit TSchematicPage(QWidget* parent = nullptr);
    ~TSchematicPage() override;

    void SetHost(ISchematicHost* host);

    // Chooses the picture, writes every label and copies the heater switches into the circuit
    // state. A field text that is no number raises EConvertError; the caller's guard shows it.
    void UpdateSchematic();
    void ShowSchematicVoltages();
    void ShowSchematicValues();

    // The frame behind the picture: white when current, StaleColour while a calculation is due.
    void SetFrameColour(const QColor& colour);
    QColor FrameColour() const;

    // The picture that shows, if any.
    std::optional<SchematicPicture> ShownPicture() const;
    // The number of the picture last shown (what a scenario stores); empty until the first
    // picture shows, and kept while no picture fits.
    const std::string& SchematicIndexText() const { return ShownIndex; }
    TSchematicPicture* PictureWidget(SchematicPicture picture) const;

    // Handlers of the two check boxes.
    void ChckBxShowVClick(QObject* Sender);
    void ChckBxShowValClick(QObject* Sender);
    // Enter toggles the box; other keys are left to it. Returns true when the key was used.
    bool ChckBxShowVKeyDown(QObject* Sender, int Key);
    bool ChckBxShowValKeyDown(QObject* Sender, int Key) { return ChckBxShowVKeyDown(Sender, Key); }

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TLabelSink;
    // The controls at their designed places (schematic_layout.cpp).
    void CreateControls();
    void NameControls();
    void ConnectHandlers();
    // The value label of this name (nullptr for none).
    QLabel* ValueLabel(std::string_view name) const;
    ISchematicHost* Host = nullptr;
    std::array<TSchematicPicture*, SchematicPictureCount> Pictures{};
    std::string ShownIndex;
};
