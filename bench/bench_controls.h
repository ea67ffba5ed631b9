#pragma once
// Reaches a window's control by its object name, as the tests do, so that a benchmark sets the
// page up through the same controls the user has. A missing control stops the program: what
// would be measured then is not the page the user sees.
#include <QObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

template <class T> T* BenchControl(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        std::fprintf(stderr, "no control named %s\n", name);
        std::abort();
    }
    return control;
}
