// The editor's file commands: new, open, score view, the saves and the two exit commands.
#include "editor/Editer.h"

#include "editor/MemoFile.h"
#include "editor/SaveFormatChoice.h"
#include "text/WriteFormat.h"
#include "wordlists/ChosenEncoding.h"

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
    setTextFormat(classicFormat);
    setWindowTitle(QStringLiteral("新規ファイル"));
    Memo1->document()->setModified(false);
}

void TFormEdit::OpenMenuClick(QObject*)
{
    // Before the dialog: a cancelled Open ends the score view too.
    ScoreViewMode = 0;
    GraphMenu->setEnabled(false);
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
    GraphMenu->setEnabled(true);
    // The chart stands beside the text, also when the text could not be read.
    try {
        openChosenFile(chosenPath(OpenDialog2));
    } catch (...) {
        showScoreChart(false);
        throw;
    }
    showScoreChart(false);
}

void TFormEdit::openChosenFile(const QString& path, std::optional<TextEncoding> encoding)
{
    if (!encoding)
        encoding = wordlists::chosenEncoding(path);
    Memo1->clear();
    EditFileName = path;
    savePath = path;
    setWindowTitle(EditFileName);
    // The cleared text is a new one until the file tells what it is written in; a file that
    // cannot be opened leaves it so.
    TextFormat format = classicFormat;
    bool completed = false;
    unreadableText = Unreadable::none;
    try {
        completed = memofile::readLines(*Memo1, path, format, &unreadableText, encoding);
    } catch (...) {
        setTextFormat(format);
        throw;
    }
    if (completed) {
        setTextFormat(format);
        return;
    }
    // Given up part-way: the text area is empty, and nothing names the file any more, so that
    // an overwrite save cannot put the empty text in the file's place.
    savePath.clear();
    setWindowTitle(QString());
    setTextFormat(classicFormat);
}

void TFormEdit::NewSaveClick(QObject*)
{
    SaveFile(NewSave);
}

void TFormEdit::OverWriteMenuClick(QObject*)
{
    SaveFile(saveNeedsDialog() ? NewSave : OverWriteMenu);
}

bool TFormEdit::runSaveDialog(TextFormat& format)
{
    SaveDialog1.get(); // builds the dialog, and with it the format choice, at the first save as
    saveFormatChoice->preset(textFormat);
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
    format = writtenFormat(WrittenFile::editorSave, saveFormatChoice->chosen());
    return true;
}

bool TFormEdit::SaveFile(QObject* Sender)
{
    TextFormat format = textFormat;
    if (Sender == NewSave && !runSaveDialog(format))
        return false;
    if (!mayOverwriteUnreadable(format))
        return false;
    // Lines keep the ends they were read with unless the user chose another line end.
    const bool ownLineEnds = format.lineEnd == textFormat.lineEnd;
    const std::optional<QByteArray> bytes =
        memofile::bytesToSave(*Memo1, format, ownLineEnds, textFormat.encoding);
    // Given up part-way, a save writes nothing and the text stays as modified as it was.
    if (!bytes || !memofile::writeFile(this, savePath, *bytes))
        return false;
    setTextFormat(format);
    // The drill reads the file as it was written, where its bytes alone would not tell.
    wordlists::rememberWrittenEncoding(savePath, *bytes, format);
    // What was written is now text in the format, whatever the file was before.
    unreadableText = Unreadable::none;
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
    // A score file shown in the editor can be edited like any text, so leaving it asks too;
    // one that was only looked at is left at once, as ever.
    if (isModified() && !scoreFileOnlyViewed() && !ConfirmSave(Exit1))
        return;
    close();
}

bool TFormEdit::scoreFileOnlyViewed() const
{
    // Reading the file raised the modified flag but left nothing to undo; any edit since would.
    return ScoreViewMode == 1 && !Memo1->document()->isUndoAvailable();
}
