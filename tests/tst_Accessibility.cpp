/*
 * Checks what accessibility tools are told about a mnemonic label. Each data row pairs the text
 * set on a fresh label with the name expected. The test reads the role and name back through the
 * interface Qt finds for that widget.
 */
#include "app/MnemonicLabel.h"

#include <QAccessible>
#include <QTest>

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void labelIsNamedByTheTextItShows_data();
    void labelIsNamedByTheTextItShows();
};

void TestAccessibility::labelIsNamedByTheTextItShows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addRow("plain word") << "りんご"
                                << "りんご";
    QTest::addRow("mnemonic marker") << "赤&青"
                                     << "赤青";
    QTest::addRow("doubled ampersand") << "R&&D"
                                       << "R&D";
    // Read from the left, the first two ampersands make one literal ampersand and the third marks
    // x, so the name is &x.
    QTest::addRow("marker before a doubled one") << "&&&x"
                                                 << "&x";
    QTest::addRow("trailing marker") << "a&"
                                     << "a";
    QTest::addRow("markup is text") << "<b>x</b>"
                                    << "<b>x</b>";
    QTest::addRow("empty") << ""
                           << "";
}

void TestAccessibility::labelIsNamedByTheTextItShows()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    MnemonicLabel label;
    label.setText(text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

QTEST_MAIN(TestAccessibility)
#include "tst_Accessibility.moc"
