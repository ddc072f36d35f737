// The message dialogs of the drill.
#pragma once

#include <QMessageBox>

class QString;
class QWidget;

// A question with two answers, the first the default. True only for the first: the second, Esc
// and the close box give false.
bool askEitherWay(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                  const QString& first, const QString& second);

// Asks whether to drill the missed words again. True only for Yes: No, Esc and the close box
// all decline.
bool askRetry(QWidget* parent);

// Offers a drill of only the pairs that are due for review, due of all. True only for Yes, the
// default: No, Esc and the close box deal the whole list.
bool askReview(QWidget* parent, int all, int due);

// Tells the user that a word list longer than the drill can hold was cut to its first pairs.
void tellListWasCut(QWidget* parent);

// Tells the user which part of a list longer than one drill was dealt: dealt pairs of all, the
// most needed by the history, the rest in later drills.
void tellDealtByNeed(QWidget* parent, int dealt, int all);
