// The font size dialog of the editor: a slider that previews every size on the editor's text.
#pragma once

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QSlider;

namespace Ui {
class TOKBottomDlg;
}

class TOKBottomDlg : public QDialog
{
    Q_OBJECT
public:
    TOKBottomDlg();
    ~TOKBottomDlg() override;

    // Controls of the stored layout, under their layout names.
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QFrame* Bevel1;
    QLabel* Label1;
    QSlider* TrackBar1;

    void TrackBar1Change(QObject* Sender);
    void FormActivate(QObject* Sender);
    void CancelBtnClick(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TOKBottomDlg> ui;
    bool placedOnce = false;

    // The text's size when the dialog was last activated; what Cancel puts back.
    int SavedFontSize = 0;
};

extern TOKBottomDlg* OKBottomDlg;
