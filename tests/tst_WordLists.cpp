// The word list readers: which one takes a file, and the pairs each reads.
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "wordlists/CsvReader.h"
#include "wordlists/ListReaders.h"

#include <QtTest>

Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(wordlists::ListProblem)

namespace {

using Pairs = QList<QPair<QString, QString>>;

QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
}

QByteArray utf16le(const QString& text)
{
    return "\xFF\xFE" + *textcodec::fromUnicode(text, TextEncoding::utf16le);
}

Pairs shown(const wordlists::WordList& list)
{
    Pairs pairs;
    for (const wordlists::WordPair& pair : list.pairs)
        pairs.append({textcodec::toUnicode(pair.english, list.wordEncoding),
                      textcodec::toUnicode(pair.japanese, list.wordEncoding)});
    return pairs;
}

const char* kvtml(const char* identifiers, const char* entries)
{
    static QByteArray text;
    text = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
                      "<identifiers>") +
           identifiers + "</identifiers>\n<entries>" + entries + "</entries>\n</kvtml>\n";
    return text.constData();
}

} // namespace

class tst_WordLists : public QObject
{
    Q_OBJECT

private slots:
    void readsPairs_data();
    void readsPairs();
    void refusesWhatIsNoList_data();
    void refusesWhatIsNoList();
    void csvRecords_data();
    void csvRecords();
};

void tst_WordLists::readsPairs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<TextEncoding>("wordEncoding");
    QTest::addColumn<int>("skipped");
    const auto sjisE = TextEncoding::shiftJis;
    const auto utf8E = TextEncoding::utf8;

    // Two lines per pair, as ever.
    QTest::addRow("two lines, Shift-JIS") << "a.txt" << sj("cat\r\nねこ\r\ndog\r\nいぬ\r\n")
                                          << Pairs{{"cat", "ねこ"}, {"dog", "いぬ"}} << sjisE << 0;
    QTest::addRow("two lines, odd last line, blank pair dropped")
        << "a.txt" << QByteArray("cat\rneko\n\r\n\r\ndog") << Pairs{{"cat", "neko"}, {"dog", ""}}
        << sjisE << 0;
    QTest::addRow("two lines, 0x1A ends the text") << "a.txt"
                                                   << QByteArray("cat\r\nneko\r\n\x1A"
                                                                 "dog\r\ninu\r\n")
                                                   << Pairs{{"cat", "neko"}} << sjisE << 0;
    // A tab on some lines only is no tab-parted list: the tab is part of the word.
    QTest::addRow("two lines, a tab on one line") << "a.txt" << QByteArray("ice\tcream\r\nice\r\n")
                                                  << Pairs{{"ice\tcream", "ice"}} << sjisE << 0;
    QTest::addRow("two lines, UTF-16 LE Notepad")
        << "a.txt" << utf16le(QStringLiteral("cat\r\nねこ\r\n上\r\nうえ\r\n"))
        << Pairs{{"cat", "ねこ"}, {"上", "うえ"}} << utf8E << 0;
    QTest::addRow("two lines, UTF-16 LE, U+001A ends the text")
        << "a.txt"
        << utf16le(QStringLiteral("cat\r\nねこ\r\n\x1A"
                                  "dog\r\nいぬ\r\n"))
        << Pairs{{"cat", "ねこ"}} << utf8E << 0;
    QTest::addRow("two lines, EUC-JP")
        << "a.txt"
        << *textcodec::fromUnicode(QStringLiteral("apple\nりんご\ncat\nねこ\n"),
                                   TextEncoding::eucJp)
        << Pairs{{"apple", "りんご"}, {"cat", "ねこ"}} << utf8E << 0;

    // One pair per line.
    QTest::addRow("tab pairs") << "a.txt" << sj("cat\tねこ\r\n\r\ndog\tいぬ\r\n")
                               << Pairs{{"cat", "ねこ"}, {"dog", "いぬ"}} << sjisE << 0;
    // A pair per line is one tab per line: more fields than two are no pair of this kind.
    QTest::addRow("two lines, two tabs on every line")
        << "a.txt" << QByteArray("cat\tneko\tnote\r\ndog\tinu\tnote\r\n")
        << Pairs{{"cat\tneko\tnote", "dog\tinu\tnote"}} << sjisE << 0;
    QTest::addRow("tab pairs, UTF-16") << "a.txt" << utf16le(QStringLiteral("cat\tねこ\r\n"))
                                       << Pairs{{"cat", "ねこ"}} << utf8E << 0;
    QTest::addRow("tab pairs, spaces kept") << "a.txt" << QByteArray("ice cream \taisu\n")
                                            << Pairs{{"ice cream ", "aisu"}} << sjisE << 0;
    QTest::addRow(".tsv, extra fields and a line without a tab")
        << "a.TSV" << QByteArray("cat\tneko\tnote\ndog\n") << Pairs{{"cat", "neko"}, {"dog", ""}}
        << sjisE << 0;
    QTest::addRow(".csv, quoted") << "a.csv"
                                  << QByteArray("\"ice cream, vanilla\",aisu\r\n"
                                                "\"say \"\"hi\"\"\",\"line\nbreak\"\r\n\r\n")
                                  << Pairs{{"ice cream, vanilla", "aisu"},
                                           {"say \"hi\"", "line\nbreak"}}
                                  << sjisE << 0;
    QTest::addRow(".csv, UTF-8 with a mark") << "a.csv"
                                             << QByteArray("\xEF\xBB\xBF"
                                                           "cat,ねこ\n")
                                             << Pairs{{"cat", "ねこ"}} << utf8E << 0;

    // kvtml: sides by locale, whatever their order; entries without both sides skipped.
    const char* enJa = "<identifier id=\"0\"><locale>en</locale></identifier>"
                       "<identifier id=\"1\"><locale>ja</locale></identifier>";
    const char* jaEn = "<identifier id=\"0\"><locale>ja</locale></identifier>"
                       "<identifier id=\"1\"><locale>en</locale></identifier>";
    const char* jaJpEnUs = "<identifier id=\"0\"><locale>ja_JP</locale></identifier>"
                           "<identifier id=\"1\"><locale>en_US</locale></identifier>";
    const char* noLocales = "<identifier id=\"0\"><name>A</name></identifier>"
                            "<identifier id=\"1\"><name>B</name></identifier>";
    const char* entries = "<entry id=\"0\"><translation id=\"0\"><text>cat</text></translation>"
                          "<translation id=\"1\"><text>ねこ</text></translation></entry>"
                          "<entry id=\"1\"><translation id=\"0\"><text>dog</text></translation>"
                          "</entry>"
                          "<entry id=\"2\"><translation id=\"1\"><text>いぬ</text></translation>"
                          "<translation id=\"0\"><text>&lt;dog&gt;</text></translation></entry>";
    QTest::addRow("kvtml, en then ja") << "a.kvtml" << QByteArray(kvtml(enJa, entries))
                                       << Pairs{{"cat", "ねこ"}, {"<dog>", "いぬ"}} << utf8E << 1;
    QTest::addRow("kvtml, ja then en") << "a.kvtml" << QByteArray(kvtml(jaEn, entries))
                                       << Pairs{{"ねこ", "cat"}, {"いぬ", "<dog>"}} << utf8E << 1;
    QTest::addRow("kvtml, region locales ja_JP then en_US")
        << "a.kvtml" << QByteArray(kvtml(jaJpEnUs, entries))
        << Pairs{{"ねこ", "cat"}, {"いぬ", "<dog>"}} << utf8E << 1;
    QTest::addRow("kvtml, no locales: first and second")
        << "list.xml" << QByteArray(kvtml(noLocales, entries))
        << Pairs{{"cat", "ねこ"}, {"<dog>", "いぬ"}} << utf8E << 1;
    // An external entity is never fetched: its reference reads as nothing, and the entry lacks
    // its English side.
    QTest::addRow("kvtml, external entity not fetched")
        << "a.kvtml"
        << QByteArray(
               "<?xml version=\"1.0\"?><!DOCTYPE kvtml [<!ENTITY x SYSTEM "
               "\"file:///etc/hostname\">]><kvtml><identifiers><identifier id=\"0\"><locale>en"
               "</locale></identifier><identifier id=\"1\"><locale>ja</locale>"
               "</identifier></identifiers><entries><entry><translation id=\"0\">"
               "<text>&x;</text></translation><translation id=\"1\"><text>x</text>"
               "</translation></entry></entries></kvtml>")
        << Pairs{} << utf8E << 1;
}

void tst_WordLists::readsPairs()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(Pairs, pairs);
    QFETCH(TextEncoding, wordEncoding);
    QFETCH(int, skipped);
    const wordlists::WordList list = wordlists::readWordList({"/lists/" + name, bytes});
    QCOMPARE(list.problem, wordlists::ListProblem::none);
    QCOMPARE(list.wordEncoding, wordEncoding);
    QCOMPARE(shown(list), pairs);
    QCOMPARE(list.skipped, skipped);
}

void tst_WordLists::refusesWhatIsNoList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<wordlists::ListProblem>("problem");
    QTest::addColumn<QString>("message");
    const auto notText = wordlists::ListProblem::notText;
    const auto broken = wordlists::ListProblem::brokenXml;
    QTest::addRow("picture") << "cat.png"
                             << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10", 20)
                             << notText << "cat.png は単語リストとして読めません。画像など";
    QTest::addRow("UTF-32") << "a.txt" << QByteArray("\xFF\xFE\0\0c\0\0\0", 8) << notText
                            << "a.txt は単語リストとして読めません。UTF-32 か ISO-2022-JP";
    QTest::addRow("ISO-2022-JP") << "a.txt" << QByteArray("cat\n\x1B$B$M$3\x1B(B\n") << notText
                                 << "a.txt は単語リストとして読めません。UTF-32 か ISO-2022-JP";
    QTest::addRow("random bytes") << "a.txt" << QByteArray("\x80\xFF\xFE\x81\x0A\xA0\xFD")
                                  << notText << "a.txt は単語リストとして読めません。Shift-JIS";
    QTest::addRow("CSV of no known encoding") << "a.csv" << QByteArray("\x80,\xFF\n") << notText
                                              << "a.csv は単語リストとして読めません。Shift-JIS";
    QTest::addRow("kvtml cut off") << "a.kvtml" << QByteArray("<kvtml><entries><entry>") << broken
                                   << "a.kvtml は単語リストとして読めません。XML が壊れています";
    QTest::addRow("kvtml that is no kvtml") << "a.kvtml" << QByteArray("<html></html>") << broken
                                            << "a.kvtml は単語リストとして読めません。XML";
}

void tst_WordLists::refusesWhatIsNoList()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(wordlists::ListProblem, problem);
    QFETCH(QString, message);
    const QString path = "/lists/" + name;
    const wordlists::WordList list = wordlists::readWordList({path, bytes});
    QCOMPARE(list.problem, problem);
    QVERIFY(list.pairs.empty());
    const QString text = wordlists::problemText(path, list);
    QVERIFY2(text.startsWith(message), qPrintable(text));
}

void tst_WordLists::csvRecords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QList<QByteArray>>>("records");
    using Records = QList<QList<QByteArray>>;
    QTest::addRow("plain") << QByteArray("a,b\nc,d") << Records{{"a", "b"}, {"c", "d"}};
    QTest::addRow("empty fields") << QByteArray(",b,\r\n") << Records{{"", "b", ""}};
    QTest::addRow("quoted comma and quote")
        << QByteArray("\"a,\"\"b\"\"\",c") << Records{{"a,\"b\"", "c"}};
    QTest::addRow("line end inside quotes")
        << QByteArray("\"a\r\nb\",c\r\nd,e") << Records{{"a\r\nb", "c"}, {"d", "e"}};
    QTest::addRow("quote inside a bare field") << QByteArray("a\"b,c") << Records{{"a\"b", "c"}};
    QTest::addRow("unclosed quote runs to the end")
        << QByteArray("\"a,b\nc") << Records{{"a,b\nc"}};
    QTest::addRow("quoted empty field") << QByteArray("\"\",x") << Records{{"", "x"}};
}

void tst_WordLists::csvRecords()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QList<QByteArray>>, records);
    QCOMPARE(wordlists::csvRecords(text), records);
}

QTEST_APPLESS_MAIN(tst_WordLists)
#include "tst_WordLists.moc"
