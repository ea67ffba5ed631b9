#pragma once
// The "Schematic" page of the main window: the circuit picture that fits the tube, bias method
// and heater supply, the circuit's values written onto it, and the bias and heater switches.
#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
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

struct TSchematicPageUi;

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
    // Whether this picture shows; and the box on the page that every picture shares.
    bool PictureShowing(SchematicPicture picture) const;
    QRect PictureBox() const;
    // Enter toggles the box; other keys are left to it. Returns true when the key was used.
    bool ChckBxShowVKeyDown(QObject* Sender, int Key);
    bool ChckBxShowValKeyDown(QObject* Sender, int Key) { return ChckBxShowVKeyDown(Sender, Key); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers of the two check boxes.
    void ChckBxShowVClick(QObject* Sender);
    void ChckBxShowValClick(QObject* Sender);

    class TLabelSink;
    TSchematicPicture* PictureWidget(SchematicPicture picture) const;
    // The controls at their designed places (schematic_layout.cpp).
    void CreateControls();
    void NameControls();
    void ConnectHandlers();
    // Writes the text of the value label of this name; false when the page has no such label.
    bool SetValueText(std::string_view name, const QString& text);
    ISchematicHost* Host = nullptr;
    std::array<TSchematicPicture*, SchematicPictureCount> Pictures{};
    std::string ShownIndex;

    // The controls (ui/schematic/schematic_ui.h), for the members and, through UiOf, the main window's side.
    std::unique_ptr<TSchematicPageUi> Ui;
    friend TSchematicPageUi& UiOf(TSchematicPage& page);
    friend const TSchematicPageUi& UiOf(const TSchematicPage& page);
};
