/*
 * Builds and runs the drill's modal message boxes, each titled with the application's title, each
 * returning only when closed. A question returns true only when the clicked button is its first
 * one, so any other way out gives false. A notice has only OK and returns nothing. askReview is
 * askEitherWay with fixed text and Yes/No captions.
 */
#include "app/QuizDialogs.h"

#include "app/QuizArrays.h"
#include "desktop/AppTitle.h"
#include "desktop/FramePlacement.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

bool askRetry(QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(),
                    QStringLiteral("間違えた問題に再度チャレンジしますか？"), QMessageBox::NoButton,
                    parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    // The question always stands at the same place on the screen, wherever the main window is;
    // the place is that of its outer frame.
    QTimer::singleShot(0, &box, [&box] {
        // Run from the box's own event loop once shown, this moves the outer frame to 400,440; the
        // plain move below places the box before exec shows it.
        placeByFrame(&box,
                     [&box](const QMargins& frame) { moveFrameTo(&box, QPoint(400, 440), frame); });
    });
    box.move(400, 440);
    box.exec();
    // Comparing with the first button makes No, Esc and the close box all return false.
    return box.clickedButton() == yes;
}

bool askEitherWay(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                  const QString& first, const QString& second)
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(first, QMessageBox::YesRole);
    QPushButton* no = box.addButton(second, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool askReview(QWidget* parent, int all, int due)
{
    // arg fills the lowest marker left: all goes to %1, due to both %2s, e.g. 30 and 12 read "30
    // 組中 12 組 … この 12 組".
    return askEitherWay(parent, QMessageBox::NoIcon,
                        QStringLiteral("復習の時期が来た単語は %1 組中 %2 組です。"
                                       "この %2 組だけ出題しますか？")
                            .arg(all)
                            .arg(due),
                        QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"));
}

void tellListWasCut(QWidget* parent)
{
    // WordArray::last is 100, so the stated cap follows the arrays' size.
    QMessageBox box(QMessageBox::Information, applicationTitle(),
                    QStringLiteral("この単語ファイルには%1組を超える単語があります。"
                                   "最初の%1組だけを出題します。")
                        .arg(WordArray::last),
                    QMessageBox::Ok, parent);
    box.exec();
}

void tellDealtByNeed(QWidget* parent, int dealt, int all)
{
    // %3 is the pairs left, e.g. 250 with 100 dealt tells of 150 for later drills.
    QMessageBox box(QMessageBox::Information, applicationTitle(),
                    QStringLiteral("%1 組のうち、復習の時期が来た単語とまだ練習していない単語を"
                                   "先に %2 組出題します。残りの %3 組は次回以降に出題します。")
                        .arg(all)
                        .arg(dealt)
                        .arg(all - dealt),
                    QMessageBox::Ok, parent);
    box.exec();
}
