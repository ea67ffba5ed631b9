#include "ui/kit/guard.h"

#include <exception>

#include <QObject>
#include <QString>

#include "platform/errors.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/dialogs.h"

bool RunGuarded(QWidget* parent, const std::function<void()>& action) {
    QString message;
    try {
        action();
        return true;
    } catch (const EPlatformError& e) {
        message = QString::fromStdString(e.what());
    } catch (const std::bad_alloc&) {
        message = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        message = QString::fromStdString(e.what());
    }
    // The error box always comes up with the normal cursor.
    SetBusyCursor(false);
    Dialogs().ErrorBox(parent, message + QLatin1Char('.'));
    return false;
}

void DisconnectControls(QObject* window) {
    for (QObject* control : window->findChildren<QObject*>())
        QObject::disconnect(control, nullptr, window, nullptr);
}
