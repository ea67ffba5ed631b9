#pragma once
// Combo boxes as the program's fields behave: a typed text is never completed from the list,
// and a field's rule runs on the user's own acts only (typing, a pick from the list by mouse or
// keys), never on a text or selection written by code.
#include <functional>

class QComboBox;
class QObject;

// Turns Qt's inline completion off; call it after the box is made editable.
void TurnCompletionOff(QComboBox* box);

// Makes an editable box's list start from the entry its text shows, or from none when the text
// is in no entry, whoever wrote the text (the layout, the user's typing, a rule, a step button,
// a recall): the arrow keys and the wheel step from there, and the opened list highlights it.
// Qt keeps the entry last chosen instead, since a text written or typed leaves the current
// entry as it was. The entry is brought in line just before the list is used; that writes no
// text the user would see and runs no rule.
void ListFollowsText(QComboBox* box);

// Runs action for each of the user's changes of box: every typed edit of an editable box's
// text, and every pick from its list. A pick that leaves the text as it was (Enter on a text
// that matches an item, or the item already shown in an editable box) is no change.
void ConnectUserChange(QComboBox* box, QObject* context, std::function<void()> action);

class QString;

// Gives box the largest pixel size of its font, not above the present one, at which widest fits
// its text field whole.
void FitFieldFont(QComboBox* box, const QString& widest);
