#include "ui/kit/layout.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>

#include "ui/kit/hints.h"
#include "ui/kit/tag.h"

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect place, int tag) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(place);
    if (tag)
        SetTag(label, tag);
    return label;
}

QFrame* MakeBevel(QWidget* parent, const char* name, QRect place, const QString& hint, int tag) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromUtf8(name));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setGeometry(place);
    if (!hint.isEmpty())
        SetHint(bevel, hint);
    if (tag)
        SetTag(bevel, tag);
    return bevel;
}

void CentreOnScreen(QWidget* window) {
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent ? parent->screen() : window->screen();
    if (!screen)
        return;
    // The window's frame, title bar included, is what the user sees centred.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void SetObjectNames(std::initializer_list<std::pair<QObject*, const char*>> names) {
    for (const auto& [control, name] : names)
        control->setObjectName(QString::fromLatin1(name));
}
