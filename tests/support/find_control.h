#pragma once
// Finds a window's control by its object name, the way the tests reach every control:
//
//     find_control<QComboBox>(form, "IqCmbBx")->setFocus();
//     find_control<THelpForm>("HelpForm")   // a top-level window
//
// The parent may be given as a reference, a pointer or a unique_ptr; the search runs through its
// descendants in its own window (a dialog parented to it is found, but its controls are searched
// only when the dialog is given as the parent). Exactly one object of that type must carry the name: with
// none, or more than one, the test fails with the names and types of every object searched, and the call
// throws, so that nothing runs on after it with a null control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>

namespace find_control_detail {

inline const QObject* AsObject(const QObject* object) {
    return object;
}
inline const QObject* AsObject(const QObject& object) {
    return &object;
}
template <class T> const QObject* AsObject(const std::unique_ptr<T>& object) {
    return object.get();
}

inline QString Describe(const QObject* object) {
    const QString name = object->objectName().isEmpty() ? QStringLiteral("(no name)") : object->objectName();
    return name + QStringLiteral(" (") + QLatin1String(object->metaObject()->className()) + QLatin1Char(')');
}

[[noreturn]] inline void Fail(const QString& what, const QList<QObject*>& candidates) {
    QStringList names;
    for (const QObject* object : candidates)
        names << Describe(object);
    const std::string message =
        (what + QStringLiteral("; there are: ") + names.join(QStringLiteral(", "))).toStdString();
    ADD_FAILURE() << message;
    throw std::runtime_error(message);
}

// A window of its own, as a dialog is; the window's menus and pop-up lists are part of it.
inline bool IsOwnWindow(const QObject* object) {
    if (!object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget->isWindow() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip;
}

// Whether the object belongs to the root's window: no window of its own lies between them (a
// dialog of the window is found, its controls are not).
inline bool InWindowOf(const QObject* object, const QObject* root) {
    for (const QObject* o = object->parent(); o != nullptr && o != root; o = o->parent())
        if (IsOwnWindow(o))
            return false;
    return true;
}

template <class T> QList<T*> OwnWindow(const QList<T*>& objects, const QObject* root) {
    QList<T*> own;
    for (T* object : objects)
        if (InWindowOf(object, root))
            own << object;
    return own;
}

template <class T>
T* Pick(const QList<T*>& matches, const QList<QObject*>& all, const char* name, const QString& where) {
    if (matches.size() == 1)
        return matches.front();
    const QString type = QLatin1String(T::staticMetaObject.className());
    Fail(QStringLiteral("%1 %2 named \"%3\" %4")
             .arg(matches.isEmpty() ? QStringLiteral("No") : QString::number(matches.size()), type,
                  QLatin1String(name), where),
         all);
}

} // namespace find_control_detail

template <class T, class Parent> T* find_control(const Parent& parent, const char* name) {
    using namespace find_control_detail;
    const QObject* root = AsObject(parent);
    if (root == nullptr)
        Fail(QStringLiteral("No parent to look for \"%1\" in").arg(QLatin1String(name)), {});
    return Pick(OwnWindow(root->findChildren<T*>(QLatin1String(name)), root),
                OwnWindow(root->findChildren<QObject*>(), root), name,
                QStringLiteral("under ") + Describe(root));
}

// A top-level window by its object name.
template <class T> T* find_control(const char* name) {
    using namespace find_control_detail;
    QList<T*> matches;
    QList<QObject*> all;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        all << window;
        if (auto* match = qobject_cast<T*>(window);
            match != nullptr && window->objectName() == QLatin1String(name))
            matches << match;
    }
    return Pick(matches, all, name, QStringLiteral("among the top-level windows"));
}
