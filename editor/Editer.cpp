#include "editor/Editer.h"
#include "dialogs/FileDialogs.h"

#include "desktop/ModalShow.h"
#include "desktop/Pictures.h"
#include "desktop/WindowTitle.h"
#include "devices/Speech.h"
#include "dialogs/HandlerGuard.h"
#include "dialogs/SidebarPlace.h"
#include "dialogs/WordListDialog.h"
#include "editor/FontColor.h"
#include "editor/MemoEdit.h"
#include "editor/SaveFormatChoice.h"
#include "editor/SpeakCommand.h"
#include "editor/WordLookup.h"
#include "record/RecordHome.h"
#include "ui_Editer.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

TFormEdit* FormEdit = nullptr;

namespace {

QFont storedFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    return font;
}

const QString allFilesCaption = QStringLiteral("すべてのファイル(*.*)");
const QStringList textFileFilters = wordListFilters(allFilesCaption);
const QStringList scoreFileFilters{
    fileFilter(QStringLiteral("成績ファイル(*.scr)"), QStringLiteral("*.scr")),
    fileFilter(QStringLiteral("全てのファイル(*.*)"), QStringLiteral("*"))};

} // namespace

TFormEdit::TFormEdit()
    : OpenDialog1(wordListDialogOnFirstUse(this, "OpenDialog1", allFilesCaption)),
      SaveDialog1(
          [this, build = fileDialogOnFirstUse(this, "SaveDialog1", QFileDialog::AcceptSave)] {
              return setUpSaveDialog(build());
          }),
      FontDialog1([this] { return buildFontDialog(); }),
      ColorDialog1([this] { return buildColorDialog(); }),
      OpenDialog2([build = fileDialogOnFirstUse(this, "OpenDialog2", QFileDialog::AcceptOpen,
                                                scoreFileFilters)] {
          // The score files of lists in folders that cannot be written are kept apart.
          QFileDialog* dialog = build();
          showInSidebar(dialog, recordhome::recordsFolder(), QStringLiteral("成績と学習記録"));
          return dialog;
      }),
      ui(std::make_unique<Ui::TFormEdit>())
{
    ui->setupUi(this);
    MainMenu1 = ui->MainMenu1;
    File1 = ui->File1;
    EditMenu = ui->EditMenu;
    NewMenu = ui->NewMenu;
    OpenMenu = ui->OpenMenu;
    NewSave = ui->NewSave;
    Exit2 = ui->Exit2;
    FileEnd = ui->FileEnd;
    Copy1 = ui->Copy1;
    Cut1 = ui->Cut1;
    Paste1 = ui->Paste1;
    Delete1 = ui->Delete1;
    Memo1 = ui->Memo1;
    FormatMenu = ui->FormatMenu;
    FontMenu = ui->FontMenu;
    SizeMenu = ui->SizeMenu;
    Exit1 = ui->Exit1;
    OverWriteMenu = ui->OverWriteMenu;
    Print1 = ui->Print1;
    N1 = ui->N1;
    Panel1 = ui->Panel1;
    LabelColor = ui->LabelColor;
    encodingLabel = ui->encodingLabel;
    N2 = ui->N2;
    GraphMenu = ui->GraphMenu;
    Exit2->setSeparator(true);
    setWindowIcon(pictureIcon(QStringLiteral(":/pictures/icon.png")));

    fontDialogFont = storedFont();
    // The stored font's colour is the system's window-text colour.
    fontDialogColor = QColor(0, 0, 0);
    colorDialogColor = QColor(0, 0, 0);
    Memo1->installEventFilter(this);
    Panel1->installEventFilter(this);
    connectHandlers();
    addReopenMenu();
    QAction* speak = speakcommand::add(*MainMenu1, Exit1, *Memo1);
    new WordLookup(*this, *MainMenu1, speak, *Memo1);

    move(187, 40);
    runGuarded([this] { FormCreate(this); });
}

TFormEdit::~TFormEdit() = default;

QFileDialog* TFormEdit::setUpSaveDialog(QFileDialog* dialog)
{
    // The filter the activation handler has given it since start-up.
    dialog->setNameFilters(openDialogFilters());
    saveFormatChoice = new SaveFormatChoice(*dialog);
    return dialog;
}

QFontDialog* TFormEdit::buildFontDialog()
{
    auto* dialog = new QFontDialog(this);
    dialog->setObjectName(QStringLiteral("FontDialog1"));
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    fontcolor::addColorChoice(*dialog);
    return dialog;
}

QColorDialog* TFormEdit::buildColorDialog()
{
    // Qt remembers custom colours across runs; this program starts with none.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::white));
    auto* dialog = new QColorDialog(this);
    dialog->setObjectName(QStringLiteral("ColorDialog1"));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    return dialog;
}

QStringList TFormEdit::openDialogFilters() const
{
    const QFileDialog* open = OpenDialog1.ifBuilt();
    return open ? open->nameFilters() : textFileFilters;
}

void TFormEdit::connectHandlers()
{
    const struct
    {
        QAction* item;
        void (TFormEdit::*handler)(QObject*);
    } commands[] = {
        {NewMenu, &TFormEdit::NewMenuClick},
        {OpenMenu, &TFormEdit::OpenMenuClick},
        {NewSave, &TFormEdit::NewSaveClick},
        {OverWriteMenu, &TFormEdit::OverWriteMenuClick},
        {Print1, &TFormEdit::Print1Click},
        {FileEnd, &TFormEdit::FileEndClick},
        {Copy1, &TFormEdit::Copy1Click},
        {Cut1, &TFormEdit::Cut1Click},
        {Paste1, &TFormEdit::Paste1Click},
        {Delete1, &TFormEdit::Delete1Click},
        {FontMenu, &TFormEdit::FontMenuClick},
        {SizeMenu, &TFormEdit::SizeMenuClick},
        {N1, &TFormEdit::N1Click},
        {N2, &TFormEdit::N2Click},
        {GraphMenu, &TFormEdit::GraphMenuClick},
        {Exit1, &TFormEdit::Exit1Click},
    };
    for (const auto& command : commands)
        connect(command.item, &QAction::triggered, this,
                guarded(this, command.handler, command.item));
}

void TFormEdit::FormCreate(QObject*)
{
    // The drill's word stops when the editor opens.
    speech::stop();
    // A save dialog not built yet gets the filter when it is built.
    if (QFileDialog* save = SaveDialog1.ifBuilt())
        save->setNameFilters(openDialogFilters());
    Memo1->clear();
    setEmptyWindowTitle(*this);
    move(pos().x(), 40);
    ScoreViewMode = 0;
    GraphMenu->setEnabled(false);
    setTextFormat(classicFormat);
}

void TFormEdit::setTextFormat(const TextFormat& format)
{
    textFormat = format;
    encodingLabel->setText(textFormatName(format));
    // Sizing lays the text out, which loads the font; the hidden window at start-up waits with it
    // until it is shown.
    if (isVisible())
        encodingLabel->adjustSize();
}

void TFormEdit::showModal()
{
    activationPending = true;
    ::showModal(this);
}

void TFormEdit::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    encodingLabel->adjustSize();
    // Only the showing that showModal began activates the editor; a window that merely comes
    // back to the screen keeps its text.
    if (std::exchange(activationPending, false))
        runGuarded([this] {
            FormCreate(this);
            openPending();
        });
}

bool TFormEdit::isMenuShortcut(const QKeySequence& keys) const
{
    for (const QAction* item : {Copy1, Cut1, Paste1, Delete1})
        if (item->shortcut() == keys)
            return true;
    return false;
}

bool TFormEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The text area claims the clipboard keys for its own handling; leaving the override
    // unaccepted lets them reach the menu commands instead.
    if (watched == Memo1 && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isMenuShortcut(QKeySequence(key->keyCombination())))
            return true;
    }
    if (watched == Panel1 && event->type() == QEvent::Resize)
        placeLabelColor();
    return QMainWindow::eventFilter(watched, event);
}

void TFormEdit::placeLabelColor()
{
    // The layout's place is 320, measured with a narrower Japanese face than the IPA one shown
    // here; the code must not run off the panel's edge while the panel has room for it.
    LabelColor->adjustSize();
    const int room = Panel1->contentsRect().right() + 1 - LabelColor->width();
    LabelColor->move(std::max(0, std::min(320, room)), 8);
}

bool TFormEdit::isModified() const
{
    return Memo1->document()->isModified();
}

bool TFormEdit::saveNeedsDialog() const
{
    // A later showing keeps the save path but empties the caption; writing there unasked would
    // replace a file whose name the user cannot see.
    return savePath.isEmpty() || windowTitle().isEmpty();
}

void TFormEdit::closeEvent(QCloseEvent* event)
{
    // The exit commands have asked already. The window system's close (the close box, Alt+F4)
    // asks here as File's exit does, so typed text is never dropped without a question.
    if (event->spontaneous() && isModified() && !scoreFileOnlyViewed()) {
        bool mayClose = false;
        runGuarded([&] { mayClose = ConfirmSave(FileEnd); });
        if (!mayClose) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}
