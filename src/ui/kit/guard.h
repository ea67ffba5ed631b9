#pragma once
// Every event handler runs through RunGuarded: a platform error ends the handler where it arose
// and is shown in the error box as its message followed by ".". No exception crosses the event loop.
#include <functional>

class QObject;
class QWidget;

// Returns true when the action ran to its end.
bool RunGuarded(QWidget* parent, const std::function<void()>& action);

// For a window's destructor: cuts every connection from its controls to the window. The
// controls are destroyed after the window's own part, and a signal on the way (a field that
// loses the focus) must run none of its handlers.
void DisconnectControls(QObject* window);
