#include "ui/kit/combo_input.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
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

void FitFieldFont(QComboBox* box, const QString& widest) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.rect = QRect(QPoint(), box->size());
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // A frameless line edit keeps 2 pixels at each side and one for the cursor.
    constexpr int kEditMargins = 2 * 2 + 1;
    const int room = field.width() - kEditMargins;
    QFont font = box->font();
    constexpr int kSmallest = 6;
    while (font.pixelSize() > kSmallest && QFontMetrics(font).horizontalAdvance(widest) > room)
        font.setPixelSize(font.pixelSize() - 1);
    box->setFont(font);
}
