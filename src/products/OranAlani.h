#pragma once

#include <QAbstractSpinBox>

// The percentage field of the bulk price change: a spin field whose text is
// kept as typed ("12,5" stays "12,5"); the arrows step whole numbers within
// -99 … 1000. Only digits, a sign and one "," can be typed.
class OranAlani : public QAbstractSpinBox
{
public:
    static constexpr int EnAz = -99;
    static constexpr int EnCok = 1000;

    explicit OranAlani(QWidget *parent = nullptr);

    void setMetin(const QString &metin);

    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
