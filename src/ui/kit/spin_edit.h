#pragma once
// The spin edit: its arrows step within MinValue..MaxValue, while a typed number is taken as
// typed. Writing its text from code runs textChanged when the text differs, like typing.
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

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    StepEnabled stepEnabled() const override;
};
