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
    Reported = Text();
    // Typing and code reach the line edit; the spin box rewrites its text itself (arrows, the
    // correction when the field is left) with the line edit's signals blocked.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { ReportIfNew(); });
    connect(this, &QSpinBox::textChanged, this, [this] { ReportIfNew(); });
}

QString TSpinEdit::Text() const {
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& text) {
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void TSpinEdit::ReportIfNew() {
    if (Text() == Reported)
        return;
    Reported = Text();
    emit TextChanged(Reported);
}

void TSpinEdit::stepBy(int steps) {
    // The arrows step from the number shown, whatever the spin box last made of the text.
    const long long next = static_cast<long long>(valueFromText(Text())) + steps;
    setValue(static_cast<int>(std::clamp<long long>(next, MinValue, MaxValue)));
    ReportIfNew();
}

int TSpinEdit::valueFromText(const QString& text) const {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= MinValue ? value : MinValue;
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
