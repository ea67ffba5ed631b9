#pragma once
// The oscilloscope page's controls. They belong to the page: only the page's units include this
// header; the tests find a control by its object name. scope_layout.cpp makes them, parented to
// the page, which owns them.
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class TScopeDisplay;
class TScopeGrid;

struct TScopePageUi {
    // Controls, at their designed places on the 499 by 300 page.
    TScopeGrid* ImageWave = nullptr;
    QFrame* BevelWave = nullptr;
    TScopeDisplay* PaintBox2 = nullptr;
    QLabel* LabelV1 = nullptr;
    QLabel* LabelV2 = nullptr;
    QLabel* LabelV3 = nullptr;
    QLabel* LabelV4 = nullptr;
    QLabel* LabelV5 = nullptr;
    QLabel* LabelIncV = nullptr;
    QLabel* Label61 = nullptr;
    QLabel* Label68 = nullptr;
    QLabel* Label47 = nullptr;
    QLabel* Label77 = nullptr;
    QLabel* Label78 = nullptr;
    QLabel* Label70 = nullptr;
    QToolButton* SpdBtnAC = nullptr;
    QToolButton* SpdBtnDC = nullptr;
    QToolButton* SpdBtnInput = nullptr;
    QToolButton* SpdBtnOutput = nullptr;
    QToolButton* SpdBtnSine = nullptr;
    QToolButton* SpdBtnSqr = nullptr;
    QToolButton* SpdBtnTri = nullptr;
    QComboBox* CmbBxVperD = nullptr;
    QComboBox* CmbBxFreq = nullptr;
    QToolButton* SpeedButton38 = nullptr;
};
