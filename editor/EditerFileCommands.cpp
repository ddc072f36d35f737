// The editor's file commands: new, open, score view, the saves and the two exit commands.
#include "editor/Editer.h"

#include "editor/MemoFile.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString chosenPath(const QFileDialog* dialog)
{
    return dialog->selectedFiles().value(0);
}

} // namespace

void TFormEdit::NewMenuClick(QObject*)
{
    if (isModified() && !ConfirmSave(NewMenu))
        return;
    Memo1->clear();
    savePath.clear();
    setWindowTitle(QStringLiteral("新規ファイル"));
    Memo1->document()->setModified(false);
}

void TFormEdit::OpenMenuClick(QObject*)
{
    // Before the dialog: a cancelled Open ends the score view too.
    ScoreViewMode = 0;
    // The text is replaced as soon as a file is chosen, even one that then cannot be read.
    if (isModified() && !ConfirmSave(OpenMenu))
        return;
    if (OpenDialog1->exec() != QDialog::Accepted)
        return;
    openChosenFile(chosenPath(OpenDialog1));
}

void TFormEdit::N2Click(QObject*)
{
    if (OpenDialog2->exec() != QDialog::Accepted)
        return;
    ScoreViewMode = 1;
    openChosenFile(chosenPath(OpenDialog2));
}

void TFormEdit::openChosenFile(const QString& path)
{
    Memo1->clear();
    EditFileName = path;
    savePath = path;
    setWindowTitle(EditFileName);
    memofile::readLines(*Memo1, path);
}

void TFormEdit::NewSaveClick(QObject*)
{
    SaveFile(NewSave);
}

void TFormEdit::OverWriteMenuClick(QObject*)
{
    SaveFile(saveNeedsDialog() ? NewSave : OverWriteMenu);
}

bool TFormEdit::runSaveDialog()
{
    if (savePath.isEmpty()) {
        // Qt keeps the last typed name when asked to select nothing.
        if (auto* name = SaveDialog1->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->clear();
    } else {
        SaveDialog1->selectFile(savePath);
    }
    if (SaveDialog1->exec() != QDialog::Accepted)
        return false;
    savePath = chosenPath(SaveDialog1);
    return true;
}

bool TFormEdit::SaveFile(QObject* Sender)
{
    if (Sender == NewSave && !runSaveDialog())
        return false;
    memofile::writeFile(savePath, memofile::bytesToSave(*Memo1));
    setWindowTitle(savePath);
    Memo1->document()->setModified(false);
    return true;
}

void TFormEdit::FileEndClick(QObject*)
{
    if (isModified() && !ConfirmSave(FileEnd))
        return;
    close();
}

void TFormEdit::Exit1Click(QObject*)
{
    // A score file shown in the editor can be edited like any text, so leaving it asks too.
    if (isModified() && !ConfirmSave(Exit1))
        return;
    close();
}
