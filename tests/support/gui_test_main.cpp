// The GUI suite's entry point: one offscreen QApplication for every test, pinned separators,
// private configuration and data folders, and a tests-only timing scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/convert.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    CurrentSeparators() = NumberSeparators{'.', ','};
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
