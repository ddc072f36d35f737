// A one-line label never lays out more text than it can show: a word of millions of characters
// would take as long to lay out as it is long, at every change and every repaint.
#pragma once

#include <QByteArray>
#include <QString>

class QLabel;

// The bytes of a word a label can show at all; the rest never reaches the screen.
QByteArray shownPart(const QByteArray& word);

// The text between before and after, cut with "…" where the label's width ends; before and after
// are always shown whole.
QString fitToLabel(const QLabel& label, const QString& text, const QString& before = QString(),
                   const QString& after = QString());
