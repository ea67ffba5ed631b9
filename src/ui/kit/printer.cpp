#include "ui/kit/printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {
std::function<bool(QPrinter&)> g_answer;
}

QPrinter& SharedPrinter() {
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

bool RunPrinterSetup(QWidget* parent) {
    if (g_answer)
        return g_answer(SharedPrinter());
    QPrintDialog dialog(&SharedPrinter(), parent);
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrinterSetupForTests(std::function<bool(QPrinter&)> answer) {
    g_answer = std::move(answer);
}
