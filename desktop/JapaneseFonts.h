#pragma once

#include <QFont>

// The layouts name the Windows Japanese faces "ＭＳ ゴシック" and "ＭＳ Ｐゴシック". Fontconfig
// does not know them and falls back to a Latin face, so they are mapped onto the IPA faces
// made to stand in for them, and then onto Noto CJK for the characters the IPA faces lack.
void mapJapaneseFontNames();

// The font of the main window and the font size dialog: "ＭＳ Ｐゴシック", 12 pixels high.
QFont formFont();
