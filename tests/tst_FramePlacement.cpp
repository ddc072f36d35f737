#include "desktop/FramePlacement.h"

#include <QMargins>
#include <QSize>
#include <QTest>

class TestFramePlacement : public QObject
{
    Q_OBJECT
private slots:
    void clientSizeLeavesTheFrameOnlyWhenItIsExact_data();
    void clientSizeLeavesTheFrameOnlyWhenItIsExact();
};

void TestFramePlacement::clientSizeLeavesTheFrameOnlyWhenItIsExact_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QSize>("client");
    // Left, top, right, bottom.
    QTest::newRow("published frame") << QMargins(4, 23, 4, 4) << true << QSize(572, 323);
    QTest::newRow("no frame, exact") << QMargins() << true << QSize(580, 350);
    // A window manager that publishes no frame and draws a wide shadow around its windows:
    // taking Qt's figure off left 504 x 253, without the End button and the counter.
    QTest::newRow("unpublished frame with shadow")
        << QMargins(38, 65, 38, 32) << false << QSize(580, 350);
    QTest::newRow("no window manager") << QMargins() << false << QSize(580, 350);
}

void TestFramePlacement::clientSizeLeavesTheFrameOnlyWhenItIsExact()
{
    QFETCH(QMargins, frame);
    QFETCH(bool, exact);
    QFETCH(QSize, client);
    QCOMPARE(clientSizeWithin(QSize(580, 350), frame, exact), client);
}

QTEST_MAIN(TestFramePlacement)
#include "tst_FramePlacement.moc"
