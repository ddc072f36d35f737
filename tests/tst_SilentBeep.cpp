#include "app/SilentBeepNotice.h"
#include "devices/Beep.h"

#include <QApplication>
#include <QStatusBar>
#include <QTest>

// Runs where no sound can be played (libcanberra is given a driver it does not have) and on a
// platform without a bell, as a Wayland session is.
class TestSilentBeep : public QObject
{
    Q_OBJECT
private slots:
    void silenceIsToldOnceInTheStatusBar();
};

void TestSilentBeep::silenceIsToldOnceInTheStatusBar()
{
    QVERIFY(QGuiApplication::platformName() != QLatin1String("xcb"));
    QStatusBar bar;
    noticeSilentBeepsIn(&bar);
    const int before = silentBeepCount();

    messageBeep();
    QTRY_COMPARE(silentBeepCount(), before + 1);
    QCOMPARE(bar.currentMessage(), QString::fromUtf8(silentBeepNoticeText));

    // The next silent beeps leave the status bar to the hints.
    bar.clearMessage();
    messageBeep();
    QTRY_COMPARE(silentBeepCount(), before + 2);
    messageBeep();
    QTRY_COMPARE(silentBeepCount(), before + 3);
    QVERIFY(bar.currentMessage().isEmpty());
}

QTEST_MAIN(TestSilentBeep)
#include "tst_SilentBeep.moc"
