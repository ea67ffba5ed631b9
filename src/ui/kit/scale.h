#pragma once
// Whole-window scaling: the stand-in for enlarging a window with everything on it.
class QWidget;

// value * num / den rounded to the nearest whole number, halves away from zero.
int MulDivRound(int value, int num, int den) noexcept;

// Scales every descendant of root by num/den: its left and top edges and its right and bottom
// edges (so neighbours that touched still touch), and its font. root itself keeps its geometry;
// the caller sizes the window. Controls that place their own inner parts (combo boxes, spin
// boxes, scroll areas, buttons) are scaled as a whole, not their parts.
void ScaleWidgetTree(QWidget* root, int num, int den);
