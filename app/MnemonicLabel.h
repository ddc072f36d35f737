#pragma once

#include <QLabel>

// A one-line label that reads "&" as a mnemonic marker: "&A" shows an underlined A, "&&" one
// "&". QLabel does so only when it has a buddy, and these labels have none.
class MnemonicLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
