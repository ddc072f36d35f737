// The editor's clipboard and delete commands and its appearance commands.
#include "editor/Editer.h"

#include "editor/ColorCode.h"
#include "editor/FontColor.h"
#include "editor/Size.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>

void TFormEdit::Copy1Click(QObject*)
{
    Memo1->copy();
}

void TFormEdit::Cut1Click(QObject*)
{
    Memo1->cut();
}

void TFormEdit::Paste1Click(QObject*)
{
    Memo1->paste();
}

void TFormEdit::Delete1Click(QObject*)
{
    QTextCursor cursor = Memo1->textCursor();
    // Everything goes, but as one edit: Ctrl+Z brings it back, and the loss of the text is a
    // change like any other, to be saved or confirmed away.
    if (cursor.selectedText().isEmpty())
        cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    Memo1->setTextCursor(cursor);
}

void TFormEdit::FontMenuClick(QObject*)
{
    // The dialog lists installed faces only; it is shown the face that really draws the font, so
    // that accepting it unchanged keeps the look.
    QFont shown = fontDialogFont;
    shown.setFamily(QFontInfo(fontDialogFont).family());
    FontDialog1->setCurrentFont(shown);
    fontcolor::chooseColor(*FontDialog1, fontDialogColor);
    if (FontDialog1->exec() != QDialog::Accepted)
        return;
    fontDialogFont = FontDialog1->selectedFont();
    fontDialogColor = fontcolor::chosenColor(*FontDialog1);
    Memo1->setFont(fontDialogFont);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, fontDialogColor);
    Memo1->setPalette(palette);
}

void TFormEdit::N1Click(QObject*)
{
    ColorDialog1->setCurrentColor(colorDialogColor);
    if (ColorDialog1->exec() == QDialog::Accepted) {
        colorDialogColor = ColorDialog1->selectedColor();
        QPalette palette = Memo1->palette();
        palette.setColor(QPalette::Base, colorDialogColor);
        Memo1->setPalette(palette);
    }
    const QString text = QStringLiteral("Htm用 ColorData → ") +
                         colorcode::htmlColorCode(colorcode::colorValue(colorDialogColor));
    LabelColor->setText(text);
    LabelColor->setAccessibleName(text);
    placeLabelColor();
}

void TFormEdit::SizeMenuClick(QObject*)
{
    OKBottomDlg->exec();
}
