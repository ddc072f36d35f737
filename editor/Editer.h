// The word list editor window.
#pragma once

#include <QMainWindow>

class TFormEdit : public QMainWindow
{
    Q_OBJECT
public:
    TFormEdit();
    ~TFormEdit() override;

    // Shows the editor modally and returns when it closes.
    void showModal();
};

extern TFormEdit* FormEdit;
