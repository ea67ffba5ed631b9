#include "ui/kit/guard.h"

#include <cstdio>
#include <exception>
#include <new>

#include <QObject>
#include <QString>

#include "platform/errors.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/dialogs.h"

namespace {

// A fault of the program: the user learns that one happened, the developer reads what on stderr.
QString ProgramFault(const char* what) {
    std::fprintf(stderr, "Corvane: internal error: %s\n", what);
    std::fflush(stderr);
    return QString::fromLatin1(kInternalErrorText);
}

} // namespace

bool RunGuarded(QWidget* parent, const std::function<void()>& action) {
    QString message;
    try {
        action();
        return true;
    } catch (const EPlatformError& e) {
        message = QString::fromStdString(e.what());
    } catch (const std::bad_alloc&) {
        // No fault of the program's logic: the system ran short.
        message = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        message = ProgramFault(e.what());
    } catch (...) {
        message = ProgramFault("an exception of unknown type");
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
