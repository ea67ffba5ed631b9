#pragma once
// Menu commands: the handler runs on the user's choice only, through the error guard. A
// checkable command does not flip its own mark: the handler sets it, as the command's rule says.
#include <functional>

class QAction;
class QWidget;

void ConnectCommand(QAction* action, QWidget* guardParent, std::function<void()> handler);
