// The font size dialog of the editor.
#pragma once

#include <QDialog>

class TOKBottomDlg : public QDialog
{
    Q_OBJECT
public:
    TOKBottomDlg();
    ~TOKBottomDlg() override;
};

extern TOKBottomDlg* OKBottomDlg;
