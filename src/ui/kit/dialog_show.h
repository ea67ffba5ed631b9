#pragma once
// What a dialog does when the program shows it (not when the window system shows it again
// after a minimise): it stands centred on the screen, runs its FormShow through the error guard
// and puts the focus on its first control.
#include <functional>

class QShowEvent;
class QWidget;

// Call from the dialog's showEvent, after the base class's.
void RunDialogShow(QWidget& dialog, const QShowEvent& event, const std::function<void()>& formShow,
                   QWidget* firstFocus);
