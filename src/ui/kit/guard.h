#pragma once
// Every event handler runs through RunGuarded, so no exception crosses the event loop. Two kinds
// of failure are kept apart:
//   - the user's errors (EPlatformError and its kinds: a text that is no number, a floating-point
//     fault, a walk that cannot end, a file that cannot be read or written) end the handler where
//     they arose and show their message followed by "." in the error box;
//   - a fault of the program (any other exception) ends the handler too, but shows one message
//     that an internal error occurred, and what is known of it goes to stderr.
#include <functional>

class QObject;
class QWidget;

// The error box's text for a fault of the program, without the closing ".".
inline constexpr const char* kInternalErrorText =
    "Corvane has met an internal error and stopped what it was doing";

// Returns true when the action ran to its end.
bool RunGuarded(QWidget* parent, const std::function<void()>& action);

// For a window's destructor: cuts every connection from its controls to the window. The
// controls are destroyed after the window's own part, and a signal on the way (a field that
// loses the focus) must run none of its handlers.
void DisconnectControls(QObject* window);
