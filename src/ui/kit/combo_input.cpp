#include "ui/kit/combo_input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <memory>

void TurnCompletionOff(QComboBox* box) {
    if (box->isEditable())
        box->setCompleter(nullptr);
}

namespace {

// Sets box's current entry to the one its text shows, or to none, keeping the text and the
// cursor as they are.
void SelectEntryOfText(QComboBox* box) {
    QLineEdit* edit = box->lineEdit();
    const QString text = edit->text();
    const int entry = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry == box->currentIndex())
        return;
    if (entry >= 0) {
        // The entry's text is the text shown: Qt leaves the field as it is.
        box->setCurrentIndex(entry);
        return;
    }
    // No entry: Qt empties the field along with the selection; the text comes back at once.
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectedText().size();
    box->setCurrentIndex(-1);
    edit->setText(text);
    if (selectionStart >= 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
}

// Whether the event is about to use the list: a key that steps through it or opens it, a press
// on the box (its arrow opens the list; a press in the text field is the field's own), a wheel
// turn over the box.
bool UsesList(const QObject* watched, const QComboBox* box, const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return watched == box;
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
        switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// Whether the event is a key that moves through an open list.
bool MovesInList(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

class TListFollowsText final : public QObject {
public:
    explicit TListFollowsText(QComboBox* box) : QObject(box), Box(box), List(box->view()) {}

protected:
    // Looks at the event's type before anything else: the box's parts send events while the box
    // is being destroyed, when it is a QComboBox no more.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == List) {
            // A list opened with no entry selected still keeps a key cursor on its first entry,
            // from which the first key would move on; with none, the first key goes to the first
            // entry, as it does in the closed field.
            if (MovesInList(event) && !List->selectionModel()->hasSelection())
                List->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            return false;
        }
        if (UsesList(watched, Box, event) && Box->lineEdit())
            SelectEntryOfText(Box);
        return false;
    }

private:
    QComboBox* Box;
    QAbstractItemView* List;
};

} // namespace

void ListFollowsText(QComboBox* box) {
    if (!box->isEditable())
        return;
    auto* filter = new TListFollowsText(box);
    // Keys reach the box or its line edit, whichever has the focus; presses on the arrow reach
    // the box.
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
    box->view()->installEventFilter(filter);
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
