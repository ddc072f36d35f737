// The drill by ear (聞き取り): the English word is said and never shown until a miss, and the
// learner types its spelling. It is the drill's third mode; this file starts it.
#include "app/DrawnIcon.h"
#include "app/Mein.h"

#include "app/DrillSpeech.h"
#include "desktop/AppTitle.h"
#include "devices/Speech.h"
#include "dialogs/HandlerGuard.h"

#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Why a drill by ear cannot be heard here; empty when it can.
QString whyNotHeard(const DrillSpeech& speech)
{
    if (!speech.isOn())
        return QStringLiteral("英語の読み上げがオフになっています（Alt+V でオンにできます）");
    return speech::unheardReason();
}

// Headphones.
QIcon headphonesIcon(const QColor& ink, qreal devicePixelRatio)
{
    return drawnIcon(devicePixelRatio, [&](QPainter& painter) {
        QPen band(ink, 1.4);
        band.setCapStyle(Qt::RoundCap);
        painter.setPen(band);
        QPainterPath arc;
        arc.moveTo(2, 9);
        arc.arcTo(QRectF(2, 1.5, 10, 11), 180, -180);
        painter.drawPath(arc);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRoundedRect(QRectF(0.8, 7.5, 3.4, 5.5), 1.2, 1.2);
        painter.drawRoundedRect(QRectF(9.8, 7.5, 3.4, 5.5), 1.2, 1.2);
    });
}

} // namespace

void TFormStart::setUpListening()
{
    // In the status bar, left of the speech switch: every control of the window keeps its place.
    bt_Kikitori = new QToolButton(StatusBar1);
    bt_Kikitori->setObjectName(QStringLiteral("bt_Kikitori"));
    bt_Kikitori->setAccessibleName(QStringLiteral("聞き取り(L)"));
    bt_Kikitori->setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    bt_Kikitori->setAutoRaise(true);
    // The answer box keeps the keyboard, as it does for the picture buttons.
    bt_Kikitori->setFocusPolicy(Qt::NoFocus);
    bt_Kikitori->setFixedSize(20, 17);
    bt_Kikitori->setIconSize(QSize(14, 14));
    bt_Kikitori->setIcon(headphonesIcon(bt_Kikitori->palette().color(QPalette::ButtonText),
                                        bt_Kikitori->devicePixelRatioF()));
    const QString hint = QStringLiteral("聞き取りの問題です（Alt+L）。英単語を聞いて、つづりを"
                                        "入力します。F5 でもう一度聞けます");
    bt_Kikitori->setProperty("hint", hint);
    bt_Kikitori->setToolTip(hint);
    StatusBar1->insertPermanentWidget(0, bt_Kikitori);
    connect(bt_Kikitori, &QToolButton::clicked, this,
            guarded(this, &TFormStart::bt_KikitoriClick, bt_Kikitori));
    // Like the window's other accelerators, the key works with Shift held too.
    auto* shifted = new QShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_L), this);
    connect(shifted, &QShortcut::activated, bt_Kikitori, &QToolButton::click);
}

void TFormStart::bt_KikitoriClick(QObject*)
{
    // Asked before anything of the drill in progress is given up: a drill that cannot start
    // leaves it as it was.
    const QString why = whyNotHeard(*drillSpeech);
    if (!why.isEmpty()) {
        QMessageBox box(QMessageBox::Information, applicationTitle(),
                        QStringLiteral("聞き取りの問題を始められません。\n%1").arg(why),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    QuizMode = 2;
    Start();
}
