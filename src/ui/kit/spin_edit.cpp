#include "ui/kit/spin_edit.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // The value range is wide open so that any typed whole number stands; the arrows keep to
    // MinValue..MaxValue.
    setRange(std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max());
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setValue(1);
}

QString TSpinEdit::Text() const {
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& text) {
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps) {
    const long long next = static_cast<long long>(value()) + steps;
    setValue(static_cast<int>(std::clamp<long long>(next, MinValue, MaxValue)));
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    // Anything may be typed; the number-of-triodes rule decides what the text means.
    (void)input;
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}
