#pragma once
// The one printer object that "Printer Setup..." configures and the reports print on.
#include <functional>

class QPrinter;
class QWidget;

QPrinter& SharedPrinter();

// The printer set-up dialog on the shared printer; true when the user confirmed it.
bool RunPrinterSetup(QWidget* parent);
// Tests: answer the set-up dialog with this function instead (empty restores the real dialog).
void SetPrinterSetupForTests(std::function<bool(QPrinter&)> answer);
