// The word list editor window.
#pragma once

#include "desktop/OnFirstUse.h"
#include "text/TextFormat.h"

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QColorDialog;
class QFileDialog;
class QFontDialog;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class SaveFormatChoice;
class ScoreChart;

namespace Ui {
class TFormEdit;
}

class TFormEdit : public QMainWindow
{
    Q_OBJECT
public:
    TFormEdit();
    ~TFormEdit() override;

    // Components of the stored layout and the dialogs, under their layout names. The dialogs are
    // built at their first use.
    QMenuBar* MainMenu1;
    QMenu* File1;
    QMenu* EditMenu;
    OnFirstUse<QFileDialog> OpenDialog1;
    QAction* NewMenu;
    QAction* OpenMenu;
    QAction* NewSave;
    QAction* Exit2;
    QAction* FileEnd;
    QAction* Copy1;
    QAction* Cut1;
    QAction* Paste1;
    QAction* Delete1;
    OnFirstUse<QFileDialog> SaveDialog1;
    QPlainTextEdit* Memo1;
    QMenu* FormatMenu;
    QAction* FontMenu;
    QAction* SizeMenu;
    OnFirstUse<QFontDialog> FontDialog1;
    QAction* Exit1;
    QAction* OverWriteMenu;
    QAction* Print1;
    OnFirstUse<QColorDialog> ColorDialog1;
    QAction* N1;
    QFrame* Panel1;
    QLabel* LabelColor;
    QAction* N2;
    OnFirstUse<QFileDialog> OpenDialog2;
    // Shows the chart of the score file again; only the score view has one.
    QAction* GraphMenu;
    // Tells the user which encoding and line end the text is saved with.
    QLabel* encodingLabel;

    void Exit1Click(QObject* Sender);
    void OpenMenuClick(QObject* Sender);
    void FileEndClick(QObject* Sender);
    void NewSaveClick(QObject* Sender);
    void FormCreate(QObject* Sender);
    void NewMenuClick(QObject* Sender);
    void Copy1Click(QObject* Sender);
    void Cut1Click(QObject* Sender);
    void Paste1Click(QObject* Sender);
    void Delete1Click(QObject* Sender);
    void FontMenuClick(QObject* Sender);
    void SizeMenuClick(QObject* Sender);
    void OverWriteMenuClick(QObject* Sender);
    void Print1Click(QObject* Sender);
    void N1Click(QObject* Sender);
    void N2Click(QObject* Sender);
    void GraphMenuClick(QObject* Sender);

    // Shows the editor modally and returns when it closes. The activation handler runs at the
    // start of every such showing, and only then.
    void showModal();
    // The same, with the file open and the caret at the start of the line (counted from 1).
    void showModalAt(const QString& path, int line);

    // Reopens the file the text was read from in the encoding, where its bytes could not tell it;
    // the drill then reads the list in that encoding too (EditerReopen.cpp).
    QMenu* reopenMenu;
    void reopenIn(TextEncoding encoding);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool SaveFile(QObject* Sender);
    bool ConfirmSave(QObject* Sender);

    QFileDialog* setUpSaveDialog(QFileDialog* dialog);
    QFontDialog* buildFontDialog();
    QColorDialog* buildColorDialog();
    // The filter the activation handler gives the save dialog.
    QStringList openDialogFilters() const;
    void connectHandlers();
    bool isModified() const;
    bool scoreFileOnlyViewed() const;
    // The save commands go through the save dialog while the caption names no file to write.
    bool saveNeedsDialog() const;
    // The common steps of Open and the score view once a file was chosen: read in the encoding
    // given, or the one chosen for the file before, or the one its bytes tell.
    void openChosenFile(const QString& path, std::optional<TextEncoding> encoding = std::nullopt);
    void addReopenMenu();
    bool canReopen() const;
    void openPending();
    bool runSaveDialog(TextFormat& format);
    // A file that was no text in a known encoding is written over only when the user agrees.
    bool mayOverwriteUnreadable(const TextFormat& format);
    void setTextFormat(const TextFormat& format);
    bool isMenuShortcut(const QKeySequence& keys) const;
    void placeLabelColor();
    // Made on the first score view: a start that opens none loads nothing of the chart.
    void showScoreChart(bool activate);

    std::unique_ptr<Ui::TFormEdit> ui;
    bool activationPending = false;
    // What showModalAt opens once the activation handler has emptied the text.
    QString pendingPath;
    int pendingLine = 0;

    QString EditFileName;
    int ScoreViewMode = 0;
    // The file name the save dialog holds: where the save commands write.
    QString savePath;
    // What the text was read from, and what the saves write: the file's own encoding and line
    // end, so a list written elsewhere goes back the way it came.
    TextFormat textFormat = classicFormat;
    // Why the file the text was read from is no text in a known encoding, if it is none.
    Unreadable unreadableText = Unreadable::none;
    SaveFormatChoice* saveFormatChoice = nullptr;
    // What the font and colour dialogs open with: their own last accepted choice.
    QFont fontDialogFont;
    QColor fontDialogColor;
    QColor colorDialogColor;
    ScoreChart* scoreChart = nullptr;
};

extern TFormEdit* FormEdit;
