#include "ui/kit/command.h"

#include <QAction>
#include <QSignalBlocker>

#include "ui/kit/guard.h"

void ConnectCommand(QAction* action, QWidget* guardParent, std::function<void()> handler) {
    QObject::connect(action, &QAction::triggered, action, [action, guardParent, handler](bool) {
        if (action->isCheckable()) {
            // Undo Qt's automatic toggle; the handler decides the mark.
            const QSignalBlocker block(action);
            action->setChecked(!action->isChecked());
        }
        RunGuarded(guardParent, handler);
    });
}
