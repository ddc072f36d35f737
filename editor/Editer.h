// The word list editor window.
#pragma once

#include <QMainWindow>

class QPlainTextEdit;

class TFormEdit : public QMainWindow
{
    Q_OBJECT
public:
    TFormEdit();
    ~TFormEdit() override;

    QPlainTextEdit* Memo1;

    void Print1Click(QObject* Sender);

    // Shows the editor modally and returns when it closes.
    void showModal();
};

extern TFormEdit* FormEdit;
