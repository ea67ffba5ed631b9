#include "ui/kit/popup_hints.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>

namespace {

// Swallows tool-tip requests while balloons are off.
class TTipFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

bool g_enabled = true;
TTipFilter* g_filter = nullptr;

} // namespace

void SetPopupHintsEnabled(bool enabled) {
    g_enabled = enabled;
    if (!qApp)
        return;
    if (!enabled && !g_filter) {
        g_filter = new TTipFilter(qApp);
        qApp->installEventFilter(g_filter);
        QToolTip::hideText();
    } else if (enabled && g_filter) {
        qApp->removeEventFilter(g_filter);
        delete g_filter;
        g_filter = nullptr;
    }
}

bool PopupHintsEnabled() noexcept {
    return g_enabled;
}
