#pragma once
// The "Scenarios Viewer": the four scenario slots side by side in a grid, one column per slot,
// for reading only. Created afresh for each opening, so it shows the slots as they are then.
//
// What the main window does with it: both "Review Scenarios..." commands run RunScenarioViewer
// (ui/main/main_dialogs.h). Its grid and handler are its own; the grid's object name is its
// member's name.
#include <QDialog>
#include <QString>
#include <QTableWidget>
#include <array>

#include "ui/scenarios/scenarios.h"

// A string grid with one fixed row and one fixed column, addressed as Cells(column, row). The
// fixed row and column are the table's headers (so they stay in view while the rest scrolls);
// the corner cell is drawn on the corner button.
class TStringGrid final : public QTableWidget {
    Q_OBJECT
public:
    TStringGrid(int colCount, int rowCount, QWidget* parent = nullptr);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    int ColCount() const { return columnCount() + 1; }
    int RowCount() const { return rowCount() + 1; }
    // The fixed column's width and the fixed row's height.
    int FixedColWidth() const;
    int FixedRowHeight() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fixed column and row are the headers; their far edges are dragged like any grid line.
    enum class FixedEdge { None, ColRight, RowBottom };
    FixedEdge EdgeAt(QObject* watched, const QPoint& at) const;
    bool DragFixedEdge(QObject* watched, QEvent* event);
    void SetFixedColWidth(int width);
    void SetFixedRowHeight(int height);

    QWidget* Corner = nullptr;
    QString CornerText;
    FixedEdge Dragging = FixedEdge::None;
    QPoint DragStart;
    int DragStartSize = 0;
};

class TViewScnForm final : public QDialog {
    Q_OBJECT
public:
    TViewScnForm(const std::array<ScenarioSlot, kScenarioSlotCount>& stored, QWidget* parent = nullptr);
    ~TViewScnForm() override;

    // The grid's columns and rows, the fixed ones included.
    static constexpr int kColCount = 5;
    static constexpr int kRowCount = 23;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fills the grid from the slots; runs when the window shows. A numeric text that does not
    // convert stops the filling with the conversion error; the cells written keep their texts.
    void FormShow(QObject* Sender);
    // The controls at their designed places (viewscnr_layout.cpp).
    void CreateControls();
    void FillColumn(int col, const ScenarioSlot& slot);

    const std::array<ScenarioSlot, kScenarioSlotCount> Slots;

    // ---- controls, each named as its member
    TStringGrid* StrGrd = nullptr;
};
