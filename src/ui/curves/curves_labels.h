#pragma once
// The curves page's auto-sized labels: a label takes its caption's size and keeps one edge (or
// its centre) where it was placed.
class QLabel;
class QString;

enum class Anchor { Left, Centre, Right };

// Places the label with its anchor edge at x.
void PlaceLabel(QLabel* label, Anchor anchor, int x, int top);
// Writes the caption; the label resizes about its anchor.
void SetCaption(QLabel* label, const QString& text);
// Moves the label's left edge there and makes it the edge later captions keep.
void MoveLabelLeft(QLabel* label, int left);
