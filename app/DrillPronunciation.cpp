/*
 * Shows the IPA of the drill's English word in a label on the drill surface and keeps a status-bar
 * switch that hides it. ipaOf takes the first alternative of a list line and asks the
 * English-Japanese dictionary for the whole text. Failing that, it builds the IPA word by word
 * from the dictionary or from flite's ARPAbet phones, and a single unknown word leaves the phrase
 * without IPA. The label is visible exactly when on is set and shown holds text, and show, clear
 * and setOn each reset it that way; the switch's toggled signal sets on and stores the setting.
 */
#include "app/DrillPronunciation.h"
#include "app/DrawnIcon.h"

#include "app/AnswerAlternatives.h"
#include "app/SpeechSetting.h"
#include "devices/FliteLexicon.h"
#include "dictionary/Arpabet.h"
#include "dictionary/Dictionary.h"

#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Two slashes around a dot, struck through when hidden.
QIcon pronunciationIcon(bool on, const QColor& ink, qreal devicePixelRatio)
{
    // The coordinates fit the 14-point square drawnIcon gives, with a point of margin so the round
    // caps are not cut.
    return drawnIcon(devicePixelRatio, [&](QPainter& painter) {
        QPen line(ink, 1.3);
        line.setCapStyle(Qt::RoundCap);
        painter.setPen(line);
        painter.drawLine(QPointF(3.5, 2), QPointF(1, 12));
        painter.drawLine(QPointF(13, 2), QPointF(10.5, 12));
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(7, 8.5), 1.8, 1.8);
        if (!on) {
            painter.setPen(QPen(ink, 1.5));
            painter.drawLine(QPointF(1, 1), QPointF(13, 13));
        }
    });
}

QString wordIpa(const QString& word)
{
    // The dictionary's IPA comes first; flite's phones are converted from ARPAbet only where the
    // dictionary has nothing.
    const QString fromDictionary = dictionary::Dictionary::englishJapanese().ipa(word);
    if (!fromDictionary.isEmpty())
        return fromDictionary;
    return dictionary::arpabetToIpa(flitelexicon::phones(word));
}

} // namespace

namespace pronunciation {

QString ipaOf(const QString& english)
{
    QString text = english.trimmed();
    // englishAlternatives works on bytes, so the text goes through UTF-8 and back; "big / large"
    // is pronounced as "big".
    const QList<QByteArray> alternatives = quiz::englishAlternatives(text.toUtf8());
    if (!alternatives.isEmpty())
        text = QString::fromUtf8(alternatives.first());
    if (text.isEmpty())
        return {};
    const QString whole = dictionary::Dictionary::englishJapanese().ipa(text);
    // A phrase the dictionary knows whole, or a single word, ends here; for a single word the
    // dictionary has no IPA for, wordIpa falls back to flite.
    if (!whole.isEmpty() || !text.contains(QLatin1Char(' ')))
        return whole.isEmpty() ? wordIpa(text) : whole;
    QStringList words;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString ipa = wordIpa(word);
        // One word that neither source knows empties the whole phrase, rather than showing a
        // transcription with a gap.
        if (ipa.isEmpty())
            return {};
        words.append(ipa);
    }
    return words.join(QLatin1Char(' '));
}

} // namespace pronunciation

DrillPronunciation::DrillPronunciation(QWidget& surface, QStatusBar& statusBar, QObject* parent)
    : QObject(parent), pronunciationLabel(new QLabel(&surface)),
      switchButton(new QToolButton(&statusBar)), on(pronunciationsetting::isOn())
{
    pronunciationLabel->setObjectName(QStringLiteral("LabelPron"));
    // A screen reader reads the transcription itself as the label's name, and this after it.
    pronunciationLabel->setAccessibleDescription(QStringLiteral("発音記号"));
    // Between the prompt (64 to 80) and the answer box (from 128): no specified control moves.
    pronunciationLabel->setGeometry(66, 94, 440, 20);
    pronunciationLabel->setAlignment(Qt::AlignCenter);
    pronunciationLabel->setTextFormat(Qt::PlainText);
    QFont font = pronunciationLabel->font();
    font.setPixelSize(15);
    pronunciationLabel->setFont(font);
    // The label stays hidden until show gives it text.
    pronunciationLabel->hide();

    switchButton->setObjectName(QStringLiteral("PronunciationSwitch"));
    switchButton->setCheckable(true);
    switchButton->setAutoRaise(true);
    switchButton->setFocusPolicy(Qt::NoFocus);
    switchButton->setFixedSize(20, 17);
    switchButton->setIconSize(QSize(14, 14));
    switchButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    switchButton->setAccessibleName(QStringLiteral("発音記号の表示"));
    const QString hint = QStringLiteral("発音記号の表示を入り切りします（Alt+P）");
    switchButton->setProperty("hint", hint);
    switchButton->setToolTip(hint);
    // showState runs before toggled is connected below, so checking the button from the stored
    // setting does not store it again.
    showState();
    statusBar.addPermanentWidget(switchButton);
    connect(switchButton, &QToolButton::toggled, this, [this](bool checked) {
        // setOn's call to showState also checks the button and emits toggled; because on already
        // equals checked then, that echo stores nothing, and only a click or Alt+P stores the
        // setting.
        if (checked != on) {
            setOn(checked);
            pronunciationsetting::store(checked);
        }
    });
}

void DrillPronunciation::show(const QString& english, bool withWord)
{
    const QString ipa = pronunciation::ipaOf(english);
    // With withWord the label reads the trimmed word, two spaces, and then the IPA between
    // slashes; without withWord it holds just the slashed IPA. No IPA gives empty text, and the
    // label hides.
    shown = ipa.isEmpty() ? QString()
            : withWord    ? QStringLiteral("%1  /%2/").arg(english.trimmed(), ipa)
                          : QStringLiteral("/%1/").arg(ipa);
    pronunciationLabel->setText(shown);
    pronunciationLabel->setVisible(on && !shown.isEmpty());
}

void DrillPronunciation::clear()
{
    shown.clear();
    pronunciationLabel->clear();
    pronunciationLabel->hide();
}

void DrillPronunciation::setOn(bool value)
{
    on = value;
    showState();
    pronunciationLabel->setVisible(on && !shown.isEmpty());
}

void DrillPronunciation::showState()
{
    // The icon is redrawn on each change, crossed out when off, in the button's current text
    // colour and pixel ratio.
    switchButton->setChecked(on);
    switchButton->setIcon(pronunciationIcon(on, switchButton->palette().color(QPalette::ButtonText),
                                            switchButton->devicePixelRatioF()));
}
