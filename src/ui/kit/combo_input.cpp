#include "ui/kit/combo_input.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <memory>

void TurnCompletionOff(QComboBox* box) {
    if (box->isEditable())
        box->setCompleter(nullptr);
}

void ConnectUserChange(QComboBox* box, QObject* context, std::function<void()> action) {
    auto run = std::make_shared<std::function<void()>>(std::move(action));
    QLineEdit* edit = box->lineEdit();
    if (!edit) {
        QObject::connect(box, &QComboBox::activated, context, [run] { (*run)(); });
        return;
    }
    QObject::connect(edit, &QLineEdit::textEdited, context, [run] { (*run)(); });
    // An editable box reports an activation also for Enter, when its text matches an item, though
    // nothing was picked. A real pick writes the item's text just before it reports, so an
    // activation without a text change in the same moment is not a change.
    const auto textJustChanged = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::textChanged, context, [context, textJustChanged] {
        *textJustChanged = true;
        QTimer::singleShot(0, context, [textJustChanged] { *textJustChanged = false; });
    });
    QObject::connect(box, &QComboBox::activated, context, [run, textJustChanged] {
        if (!*textJustChanged)
            return;
        *textJustChanged = false;
        (*run)();
    });
}
