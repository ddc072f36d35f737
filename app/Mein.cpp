#include "app/Mein.h"

#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "app/StretchedPicture.h"
#include "desktop/ApplicationHint.h"
#include "desktop/FramePlacement.h"
#include "desktop/JapaneseFonts.h"
#include "desktop/Pictures.h"
#include "desktop/StatusNotice.h"
#include "dialogs/HandlerGuard.h"
#include "dialogs/HelpViewer.h"
#include "dialogs/WordListDialog.h"
#include "editor/Editer.h"
#include "ui_Mein.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QWindow>

TFormStart* FormStart = nullptr;

namespace {

// The IPA face the layout's "ＭＳ ゴシック" is drawn with, named as itself: a name that is no
// installed family sends Qt on a search through every font for fallbacks before it tries the name's
// substitutes, at every start. The window's own "ＭＳ Ｐゴシック" keeps its name: the editor's
// text, made at start-up too, pays for that name's search, and the window shares the font it finds.
QFont largeFont()
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

const char* const iconPicture = ":/pictures/icon.png";
const char* const backgroundPicture = ":/pictures/background.png";
// SpeedButton1, bt_Eiwa, bt_Waei, SpeedButton4 and SpeedButton3 wear these, in this order.
const char* const buttonPictures[] = {":/pictures/button_edit.png", ":/pictures/button_eiwa.png",
                                      ":/pictures/button_waei.png", ":/pictures/button_help.png",
                                      ":/pictures/button_end.png"};

} // namespace

QStringList mainWindowPictures()
{
    QStringList pictures{QLatin1String(iconPicture), QLatin1String(backgroundPicture)};
    for (const char* picture : buttonPictures)
        pictures.append(QLatin1String(picture));
    return pictures;
}

TFormStart::TFormStart()
    : OpenDialog1(
          wordListDialogOnFirstUse(this, "OpenDialog1", QStringLiteral("全てのファイル(*.*)"),
                                   true)),
      ui(std::make_unique<Ui::TFormStart>())
{
    // The form's sizes are pixel sizes, which the stored layout cannot hold. The window has its
    // font before its children exist: given the layout's sizes first, the edit box would load
    // fonts it never shows.
    setFont(formFont());
    ui->setupUi(this);
    StatusBar1 = ui->StatusBar1;
    WordEdit = ui->WordEdit;
    LabelCount = ui->LabelCount;
    LabelMes = ui->LabelMes;
    LabelHint = ui->LabelHint;
    LabelJapa = ui->LabelJapa;
    SpeedButton1 = ui->SpeedButton1;
    bt_Eiwa = ui->bt_Eiwa;
    SpeedButton4 = ui->SpeedButton4;
    LabelJa = ui->LabelJa;
    SpeedButton3 = ui->SpeedButton3;
    bt_Waei = ui->bt_Waei;
    // The pictures are read here, not by the stored layout: desktop/Pictures.h tells why.
    setWindowIcon(pictureIcon(QLatin1String(iconPicture)));
    PictureButton* const buttons[] = {SpeedButton1, bt_Eiwa, bt_Waei, SpeedButton4, SpeedButton3};
    static_assert(std::size(buttons) == std::size(buttonPictures));
    for (std::size_t i = 0; i < std::size(buttons); ++i)
        buttons[i]->setIcon(pictureIcon(QLatin1String(buttonPictures[i])));
    // The label stretches whatever it holds to the screen's pixels: hand it the densest picture.
    background = new StretchedPicture(LabelJa, densePicture(QLatin1String(backgroundPicture)));

    for (QWidget* w : {static_cast<QWidget*>(LabelCount), static_cast<QWidget*>(LabelMes),
                       static_cast<QWidget*>(LabelJapa), static_cast<QWidget*>(WordEdit)})
        w->setFont(largeFont());
    QPalette red = LabelMes->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    LabelMes->setPalette(red);
    QFont hintFont = largeFont();
    hintFont.setPixelSize(14);
    hintFont.setBold(false);
    LabelHint->setFont(hintFont);
    QPalette tip = WordEdit->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    WordEdit->setPalette(tip);
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(true);
    centralWidget()->installEventFilter(this);
    WordEdit->installEventFilter(this);
    setUpSpeech();
    setUpListening();

    connectHandlers();
    runGuarded([this] { FormCreate(this); });
}

TFormStart::~TFormStart() = default;

void TFormStart::connectHandlers()
{
    connect(SpeedButton1, &QAbstractButton::clicked, this,
            guarded(this, &TFormStart::SpeedButton1Click, SpeedButton1));
    connect(bt_Eiwa, &QAbstractButton::clicked, this,
            guarded(this, &TFormStart::bt_EiwaClick, bt_Eiwa));
    connect(bt_Waei, &QAbstractButton::clicked, this,
            guarded(this, &TFormStart::bt_WaeiClick, bt_Waei));
    connect(SpeedButton4, &QAbstractButton::clicked, this,
            guarded(this, &TFormStart::SpeedButton4Click, SpeedButton4));
    connect(SpeedButton3, &QAbstractButton::clicked, this,
            guarded(this, &TFormStart::SpeedButton3Click, SpeedButton3));

    // The accelerators work with Shift held too, as letters of either case.
    for (PictureButton* button : {SpeedButton1, SpeedButton4, SpeedButton3}) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        auto* shifted = new QShortcut(QKeySequence(mnemonic[0].toCombined() | Qt::SHIFT), this);
        connect(shifted, &QShortcut::activated, button, [button] { button->animateClick(); });
    }
}

void TFormStart::FormCreate(QObject*)
{
    connect(&ApplicationHint::instance(), &ApplicationHint::hintChanged, this,
            [this] { runGuarded([this] { ShowHint(&ApplicationHint::instance()); }); });
    CurrentIndex = 1;
    MissCount = 0;
    resize(580, 350);
}

void TFormStart::ShowHint(QObject*)
{
    statusnotice::showHint(*StatusBar1, ApplicationHint::instance().current());
}

void TFormStart::btnReadMeClick(QObject*)
{
    help::showContext(this, help::applicationHelpFile(), 0);
}

void TFormStart::SpeedButton1Click(QObject*)
{
    FormEdit->showModal();
}

void TFormStart::bt_EiwaClick(QObject*)
{
    QuizMode = 0;
    Start();
}

void TFormStart::bt_WaeiClick(QObject*)
{
    QuizMode = 1;
    Start();
}

void TFormStart::SpeedButton4Click(QObject* Sender)
{
    btnReadMeClick(Sender);
}

void TFormStart::SpeedButton3Click(QObject*)
{
    close();
}

bool TFormStart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layOutBackground();
    if (watched == WordEdit && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = keyEvent->modifiers();
        // Alt with a key is an accelerator or nothing: it never types into the answer box.
        // The accelerators themselves have fired before the key press arrives here.
        if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier))
            return true;
        // Only a plain Enter is the answer's Enter; Ctrl+Enter is another character.
        const bool plain = (held & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if ((keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) && plain) {
            char key = 13;
            bool consumed = false;
            runGuarded([&] { consumed = WordEditKeyPress(WordEdit, key); });
            return consumed;
        }
        if (keyEvent->key() == Qt::Key_F2 && held == Qt::NoModifier) {
            runGuarded([this] { takeBackMiss(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormStart::layOutBackground()
{
    // Only the picture follows the client size; every other control keeps its place.
    LabelJa->setGeometry(centralWidget()->rect());
}

void TFormStart::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layOutBackground();
}

void TFormStart::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (placedOnce)
        return;
    placedOnce = true;
    // Stretched on the second processor while the window is mapped and its other parts drawn.
    background->prepare();
    // The size set at creation is the outer size, frame included, and the window is centred
    // by that outer size.
    placeByFrame(this, [this](const QMargins& frame) {
        resize(clientSizeWithin(QSize(580, 350), frame, frameIsExact(this)));
        centreOnScreen(this, frame);
    });
    WordEdit->setFocus();
}

void TFormStart::closeEvent(QCloseEvent* event)
{
    // The main window's close is never questioned, and it ends the program even when another
    // window, such as the help viewer, is still open.
    event->accept();
    QCoreApplication::quit();
}
