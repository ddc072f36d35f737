/*
 * Asks, in a warning box, whether to open a two-line word list in the editor at a blank line that
 * shifts every later English-Japanese pair by one line.
 */
#include "app/BlankLineQuestion.h"

#include "app/QuizDialogs.h"

#include <QDir>

bool askToMendBlankLine(QWidget* parent, const QString& path, int line)
{
    // The path is shown with the platform's own separators.
    return askEitherWay(parent, QMessageBox::Warning,
                        QStringLiteral("単語リスト %1 の %2 行目が空行のため、それより後の英語と"
                                       "日本語の組み合わせが 1 行ずれて出題されます。\n"
                                       "エディタでこの行を開いて直しますか？")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(line),
                        QStringLiteral("エディタで直す(&E)"), QStringLiteral("このまま出題(&C)"));
}
