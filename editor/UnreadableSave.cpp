// The question before a file that was no text in a known encoding is written over.
#include "editor/Editer.h"

#include "text/TextCodec.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString reason(Unreadable unreadable)
{
    switch (unreadable) {
    case Unreadable::binary:
        return QStringLiteral(
            "画像などのテキストでないファイルか、BOM のない UTF-16/UTF-32 のようです");
    case Unreadable::otherEncoding:
        return QStringLiteral(
            "UTF-32 か ISO-2022-JP (JIS) で書かれていて、読める文字コードではありません");
    case Unreadable::undecodable:
    case Unreadable::none:
        break;
    }
    return QStringLiteral("Shift-JIS、EUC-JP、UTF-8、UTF-16 のどれのテキストでもありません");
}

} // namespace

bool TFormEdit::mayOverwriteUnreadable(const TextFormat& format)
{
    // Only the file the text was read from is in danger; a save under another name is not.
    if (unreadableText == Unreadable::none || savePath != EditFileName)
        return true;
    const QString text =
        QStringLiteral("%1 は%2。\n上書保存すると、このファイルは表示している内容を %3 の"
                       "テキストとして書いたものに置き換わります。読めなかったバイトは表示のまま"
                       "書き戻しますが、元のファイルとして使えなくなることがあります。\n"
                       "上書保存しますか？")
            .arg(QFileInfo(savePath).fileName(), reason(unreadableText),
                 textcodec::encodingName(format.encoding));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), text);
    QPushButton* yes = box.addButton(QStringLiteral("上書保存(&S)"), QMessageBox::ActionRole);
    QPushButton* no = box.addButton(QStringLiteral("キャンセル"), QMessageBox::ActionRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
