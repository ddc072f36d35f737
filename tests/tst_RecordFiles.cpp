// The names of a word list's score file and history: .txt lists keep the names score files have
// always had, every other kind keeps its extension, so that no two lists of a folder share one.
#include "record/RecordFiles.h"

#include <QtTest>

class tst_RecordFiles : public QObject
{
    Q_OBJECT
private slots:
    void namesBesideTheList_data();
    void namesBesideTheList();
};

void tst_RecordFiles::namesBesideTheList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("listOfScore"); // the list the score file names back
    QTest::addRow(".txt") << "/data/words.txt"
                          << "/data/words.scr"
                          << "/data/words.hst"
                          << "/data/words.txt";
    QTest::addRow(".TXT") << "/data/WORDS.TXT"
                          << "/data/WORDS.scr"
                          << "/data/WORDS.hst"
                          << "/data/WORDS.txt";
    QTest::addRow(".csv beside a .txt") << "/data/words.csv"
                                        << "/data/words.csv.scr"
                                        << "/data/words.csv.hst"
                                        << "/data/words.csv";
    QTest::addRow(".kvtml") << "/data/単語.kvtml"
                            << "/data/単語.kvtml.scr"
                            << "/data/単語.kvtml.hst"
                            << "/data/単語.kvtml";
    QTest::addRow("two dots") << "/data/words.list.txt"
                              << "/data/words.list.scr"
                              << "/data/words.list.hst"
                              << "/data/words.list";
    QTest::addRow("no extension, dotted folder") << "/my.dir/words"
                                                 << "/my.dir/words.scr"
                                                 << "/my.dir/words.hst"
                                                 << "/my.dir/words.txt";
    // A score file drilled as a list names itself, which tells the drill it keeps no record.
    QTest::addRow("score file") << "/data/words.scr"
                                << "/data/words.scr"
                                << "/data/words.hst"
                                << "/data/words.txt";
}

void tst_RecordFiles::namesBesideTheList()
{
    QFETCH(QString, list);
    QFETCH(QString, score);
    QFETCH(QString, history);
    QFETCH(QString, listOfScore);
    QCOMPARE(recordfiles::scoreFileOf(list), score);
    QCOMPARE(recordfiles::historyFileOf(list), history);
    QCOMPARE(recordfiles::historyFileOfScoreFile(score), history);
    QCOMPARE(recordfiles::listFileOfScoreFile(score), listOfScore);
}

QTEST_GUILESS_MAIN(tst_RecordFiles)
#include "tst_RecordFiles.moc"
