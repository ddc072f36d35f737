// The text colour in the font dialog. Qt's font dialog has none, but the font chosen there is a
// whole: face, size, style and colour.
#pragma once

#include <QColor>

class QFontDialog;

namespace fontcolor {

// Adds the colour choice to the effects group of Qt's own font dialog, below underline and
// strike-out: the sixteen basic colours, each with its Japanese name and a swatch.
void addColorChoice(QFontDialog& dialog);

QColor chosenColor(const QFontDialog& dialog);

// Selects the colour when it is one of the sixteen; the dialog can offer no other.
void chooseColor(QFontDialog& dialog, const QColor& color);

} // namespace fontcolor
