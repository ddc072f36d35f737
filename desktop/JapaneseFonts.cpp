#include "desktop/JapaneseFonts.h"

#include <QFont>
#include <QStringList>

void mapJapaneseFontNames()
{
    // Noto CJK comes second: the IPA faces keep the look the layouts were made for, and Noto,
    // where it is installed, draws what they lack (𠮷 and the rest beyond JIS X 0208). A face
    // that is not installed is passed over.
    const QString fixed = QStringLiteral("Noto Sans Mono CJK JP");
    const QString proportional = QStringLiteral("Noto Sans CJK JP");
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               QStringList{QStringLiteral("IPAGothic"), fixed});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               QStringList{QStringLiteral("IPAPGothic"), proportional});
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"),
                               QStringList{QStringLiteral("IPAGothic"), fixed});
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"),
                               QStringList{QStringLiteral("IPAPGothic"), proportional});
}

QFont formFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    return font;
}
