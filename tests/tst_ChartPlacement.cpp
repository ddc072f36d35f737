// Where the score chart goes beside the editor, on the screens learners have: the editor at the
// place it opens, the main window centred under it, the chart at its opening size with its frame.
#include "editor/ScoreChart.h"

#include <QtTest>

namespace {

const QSize opening(696, 494);  // 680 × 460 and the frame
const QSize smallest(496, 374); // 480 × 340 and the frame
const QRect editor(187, 40, 494, 530);

QRect centred(const QRect& screen)
{
    const QSize main(590, 600);
    return {screen.topLeft() +
                QPoint((screen.width() - main.width()) / 2, (screen.height() - main.height()) / 2),
            main};
}

} // namespace

class tst_ChartPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placeBeside_data();
    void placeBeside();
};

void tst_ChartPlacement::placeBeside_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("editorFrame");
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("placed");

    const QRect sxga(0, 0, 1280, 1024);
    const QRect wxga(0, 0, 1366, 768);
    const QRect fullHd(0, 0, 1920, 1080);
    // The right side has 591 px: the chart shrinks to it rather than going under the editor.
    QTest::addRow("1280x1024") << QList<QRect>{sxga} << editor << centred(sxga)
                               << QRect(689, 40, 591, 494);
    QTest::addRow("1366x768") << QList<QRect>{wxga} << editor << centred(wxga)
                              << QRect(689, 40, 677, 494);
    // Room on the right at the opening size; no place of that size is clear of the main
    // window, which is disabled under the editor anyway.
    QTest::addRow("1920x1080") << QList<QRect>{fullHd} << editor << centred(fullHd)
                               << QRect(689, 40, 696, 494);
    // Neither side of the editor has room: the screen beside has, at the opening size.
    QTest::addRow("two screens side by side")
        << QList<QRect>{sxga, QRect(1280, 0, 1920, 1080)} << editor << centred(sxga)
        << QRect(1280, 40, 696, 494);
    QTest::addRow("two screens, the editor on the right one")
        << QList<QRect>{sxga, QRect(1280, 0, 1920, 1080)} << editor.translated(1280 + 1000, 0)
        << centred(sxga) << QRect(1280 + 1000 + 187 - 8 - 696, 40, 696, 494);
    // Both sides too narrow even shrunk: below the editor, as tall as there is room.
    QTest::addRow("editor in the middle of 1280x1024")
        << QList<QRect>{sxga} << editor.translated(213, 0) << centred(sxga)
        << QRect(400, 578, 696, 446);
    // A place clear of the main window is found further down the same side.
    QTest::addRow("main window at the top right of 1920x1080")
        << QList<QRect>{fullHd} << editor << QRect(1300, 0, 590, 400) << QRect(689, 400, 696, 494);
    // Both sides too narrow and the editor low on the screen: above it, as tall as there is
    // room, its lower edge a gap clear of the editor's frame.
    QTest::addRow("editor low in the middle of 1280x1024")
        << QList<QRect>{sxga} << QRect(393, 480, 494, 530) << centred(sxga)
        << QRect(393, 0, 696, 472);
    // Nothing has room even for the smallest chart: the screen's edge, where the editor covers
    // the least of it.
    QTest::addRow("1024x768, no room anywhere")
        << QList<QRect>{QRect(0, 0, 1024, 768)} << editor << centred(QRect(0, 0, 1024, 768))
        << QRect(328, 40, 696, 494);
}

void tst_ChartPlacement::placeBeside()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, editorFrame);
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, placed);
    const QRect result =
        scorechart::placeBeside(editorFrame, opening, smallest, screens, {mainFrame});
    QCOMPARE(result, placed);
    // Wherever it fits, it stands on one screen, whole, and at least at the smallest size.
    QVERIFY(std::any_of(screens.begin(), screens.end(),
                        [&](const QRect& s) { return s.contains(result); }));
    QVERIFY(result.width() >= smallest.width() && result.height() >= smallest.height());
    // Where there was room anywhere, the chart never covers the editor, not even by its gap.
    if (QTest::currentDataTag() != QLatin1String("1024x768, no room anywhere"))
        QVERIFY(!result.intersects(editorFrame));
}

QTEST_GUILESS_MAIN(tst_ChartPlacement)
#include "tst_ChartPlacement.moc"
