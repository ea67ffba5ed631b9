#pragma once
// One offscreen application object for the whole UI benchmark program, whichever benchmark
// asks for it first.
#include <QApplication>

inline QApplication& BenchApp() {
    static int argc = 1;
    static char name[] = "corvane_ui_bench";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}
