#pragma once
// The spin edit: its arrows step within MinValue..MaxValue, while a typed number is taken as
// typed. TextChanged reports every new text, typed, stepped by the arrows or written from code.
#include <QSpinBox>

class TSpinEdit final : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue = 1;
    int MaxValue = 100;

    QString Text() const;
    void SetText(const QString& text);

    void stepBy(int steps) override;

signals:
    void TextChanged(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    StepEnabled stepEnabled() const override;
    // A text that is no whole number, or a number below MinValue, stands for MinValue.
    int valueFromText(const QString& text) const override;

private:
    void ReportIfNew();
    QString Reported;
};
