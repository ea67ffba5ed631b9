#pragma once
// The offscreen application object of the UI benchmark program. main() (ui_bench_main.cpp) owns
// it, so that it goes before the program's static objects do: Qt's input devices and fonts must
// not outlive it.
#include <QApplication>

inline QApplication& BenchApp() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}
