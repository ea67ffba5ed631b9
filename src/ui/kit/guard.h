#pragma once
// Every event handler runs through RunGuarded: a platform error ends the handler where it arose
// and is shown in the error box as its message followed by ".". No exception crosses the event loop.
#include <functional>

class QWidget;

// Returns true when the action ran to its end.
bool RunGuarded(QWidget* parent, const std::function<void()>& action);
