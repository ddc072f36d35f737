// The question that guards modified text before it is replaced or the editor closes.
#include "editor/Editer.h"

#include <QMessageBox>
#include <QPushButton>

bool TFormEdit::ConfirmSave(QObject* Sender)
{
    // LF then CR between the sentences: the LF breaks the line and the CR draws nothing.
    const QString question =
        QStringLiteral("ファイルが更新されています。\n\r") +
        (Sender == FileEnd ? QStringLiteral("ファイルを保存してから終了しますか？")
                           : QStringLiteral("ファイルを保存しますか？"));
    // Without a parent the box is centred on the screen, not on the editor.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), question);
    // One role for all three keeps them in the given order whatever the desktop's button layout.
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::ActionRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::ActionRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();

    if (box.clickedButton() == yes)
        return SaveFile(saveNeedsDialog() ? NewSave : Sender);
    return box.clickedButton() == no;
}
