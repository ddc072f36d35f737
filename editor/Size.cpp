#include "editor/Size.h"

#include "desktop/FramePlacement.h"
#include "desktop/JapaneseFonts.h"
#include "dialogs/HandlerGuard.h"
#include "editor/Editer.h"
#include "ui_Size.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <cmath>

TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

// The text's size in whole points. A font given in pixels is read at 96 pixels per inch, the
// resolution the layouts are drawn for, so it still lands on the slider's scale.
int memoFontSize()
{
    const QFont font = FormEdit->Memo1->font();
    if (font.pointSizeF() > 0)
        return static_cast<int>(std::lround(font.pointSizeF()));
    return static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
}

// Only the size changes: face, style and the colour, which Qt keeps in the palette, stay.
void setMemoFontSize(int points)
{
    QFont font = FormEdit->Memo1->font();
    font.setPointSize(points);
    FormEdit->Memo1->setFont(font);
}

} // namespace

TOKBottomDlg::TOKBottomDlg() : ui(std::make_unique<Ui::TOKBottomDlg>())
{
    ui->setupUi(this);
    OKBtn = ui->OKBtn;
    CancelBtn = ui->CancelBtn;
    Bevel1 = ui->Bevel1;
    Label1 = ui->Label1;
    TrackBar1 = ui->TrackBar1;

    setFont(formFont());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(317, 136);
    setModal(true);

    // QSlider::valueChanged fires only when the position really changes, after clamping to the
    // range, which is exactly when the change handler must run.
    connect(TrackBar1, &QSlider::valueChanged, this,
            guarded(this, &TOKBottomDlg::TrackBar1Change, TrackBar1));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        runGuarded([this] { CancelBtnClick(CancelBtn); });
        reject();
    });
}

TOKBottomDlg::~TOKBottomDlg() = default;

void TOKBottomDlg::FormActivate(QObject*)
{
    TrackBar1->setValue(memoFontSize());
    SavedFontSize = memoFontSize();
}

void TOKBottomDlg::TrackBar1Change(QObject*)
{
    Label1->setText(QString::number(TrackBar1->value()));
    setMemoFontSize(TrackBar1->value());
}

void TOKBottomDlg::CancelBtnClick(QObject*)
{
    setMemoFontSize(SavedFontSize);
}

void TOKBottomDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window system restoring the window, not a new showing.
    if (event->spontaneous())
        return;
    if (!placedOnce) {
        placedOnce = true;
        placeByFrame(this, [this](const QMargins& frame) { centreOnScreen(this, frame); });
        OKBtn->setFocus();
    }
    runGuarded([this] { FormActivate(this); });
}

void TOKBottomDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc is the cancel button's key, so it runs the button's handler; only the close box
    // cancels without it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
