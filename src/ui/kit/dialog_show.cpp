#include "ui/kit/dialog_show.h"

#include <QShowEvent>
#include <QWidget>

#include "ui/kit/guard.h"
#include "ui/kit/layout.h"

void RunDialogShow(QWidget& dialog, const QShowEvent& event, const std::function<void()>& formShow,
                   QWidget* firstFocus) {
    if (event.spontaneous())
        return;
    CentreOnScreen(&dialog);
    RunGuarded(&dialog, formShow);
    if (firstFocus)
        firstFocus->setFocus(Qt::OtherFocusReason);
}
