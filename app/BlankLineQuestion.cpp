#include "app/BlankLineQuestion.h"

#include "desktop/AppTitle.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

bool askToMendBlankLine(QWidget* parent, const QString& path, int line)
{
    QMessageBox box(QMessageBox::Warning, applicationTitle(),
                    QStringLiteral("単語リスト %1 の %2 行目が空行のため、それより後の英語と"
                                   "日本語の組み合わせが 1 行ずれて出題されます。\n"
                                   "エディタでこの行を開いて直しますか？")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(line),
                    QMessageBox::NoButton, parent);
    QPushButton* mend = box.addButton(QStringLiteral("エディタで直す(&E)"), QMessageBox::YesRole);
    QPushButton* drill = box.addButton(QStringLiteral("このまま出題(&C)"), QMessageBox::NoRole);
    box.setDefaultButton(mend);
    box.setEscapeButton(drill);
    box.exec();
    return box.clickedButton() == mend;
}
