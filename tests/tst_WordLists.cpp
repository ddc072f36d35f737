// The word list readers: which one takes a file, and the pairs each reads.
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "wordlists/CsvReader.h"
#include "wordlists/ListReaders.h"

#include <QtTest>

// Registering TextEncoding and ListProblem as metatypes lets them be used as QTest data columns
// and read back with QFETCH.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(wordlists::ListProblem)

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Turns a UTF-8 source literal into Shift-JIS bytes through sjis::fromUtf8Literal, so rows can
// spell Japanese readably and still hand the reader the bytes a Shift-JIS file would hold.
QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
}

QByteArray utf16le(const QString& text)
{
    // Prepends the little-endian byte-order mark FF FE to the encoded text, as Notepad saves it.
    // The result of textcodec::fromUnicode is dereferenced unchecked, so every string given here
    // must encode in UTF-16 LE.
    return "\xFF\xFE" + *textcodec::fromUnicode(text, TextEncoding::utf16le);
}

// Decodes each stored pair with the list's own wordEncoding, so rows compare text rather than
// bytes. A wrong wordEncoding then also shows up as mangled words.
Pairs shown(const wordlists::WordList& list)
{
    Pairs pairs;
    for (const wordlists::WordPair& pair : list.pairs)
        pairs.append({textcodec::toUnicode(pair.english, list.wordEncoding),
                      textcodec::toUnicode(pair.japanese, list.wordEncoding)});
    return pairs;
}

// Wraps identifier and entry fragments in a kvtml 2.0 document. The returned pointer points into
// one static buffer that the next call overwrites, so each row copies it into a QByteArray at
// once.
const char* kvtml(const char* identifiers, const char* entries)
{
    static QByteArray text;
    text = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
                      "<identifiers>") +
           identifiers + "</identifiers>\n<entries>" + entries + "</entries>\n</kvtml>\n";
    return text.constData();
}

} // namespace

// Each _data slot fills a table of rows, and its partner slot runs once per row, fetching the
// columns by name.
class tst_WordLists : public QObject
{
    Q_OBJECT

private slots:
    void readsPairs_data();
    void readsPairs();
    void refusesWhatIsNoList_data();
    void refusesWhatIsNoList();
    void tellsHowItRead_data();
    void tellsHowItRead();
    void csvRecords_data();
    void csvRecords();
};

// Columns: the file name, whose extension can choose the reader; the raw bytes; the expected
// pairs; the encoding the words are stored in; and how many entries were skipped.
void tst_WordLists::readsPairs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<TextEncoding>("wordEncoding");
    QTest::addColumn<int>("skipped");
    // ASCII and Shift-JIS rows expect shiftJis. Rows read from UTF-16, EUC-JP, a UTF-8 mark or
    // kvtml expect utf8, so those words are stored converted to UTF-8.
    const auto sjisE = TextEncoding::shiftJis;
    const auto utf8E = TextEncoding::utf8;

    // Two lines per pair, as ever.
    QTest::addRow("two lines, Shift-JIS") << "a.txt" << sj("cat\r\nねこ\r\ndog\r\nいぬ\r\n")
                                          << Pairs{{"cat", "ねこ"}, {"dog", "いぬ"}} << sjisE << 0;
    // A lone CR, a lone LF and CR LF each end one line. That gives cat, neko, two empty lines and
    // dog. The empty pair is dropped, and the odd last line dog pairs with an empty side.
    QTest::addRow("two lines, odd last line, blank pair dropped")
        << "a.txt" << QByteArray("cat\rneko\n\r\n\r\ndog") << Pairs{{"cat", "neko"}, {"dog", ""}}
        << sjisE << 0;
    // The 0x1A byte ends the text, so the dog and inu lines after it never become a pair.
    QTest::addRow("two lines, 0x1A ends the text") << "a.txt"
                                                   << QByteArray("cat\r\nneko\r\n\x1A"
                                                                 "dog\r\ninu\r\n")
                                                   << Pairs{{"cat", "neko"}} << sjisE << 0;
    // A tab on some lines only is no tab-parted list: the tab is part of the word.
    QTest::addRow("two lines, a tab on one line") << "a.txt" << QByteArray("ice\tcream\r\nice\r\n")
                                                  << Pairs{{"ice\tcream", "ice"}} << sjisE << 0;
    // The FF FE mark selects UTF-16 LE. The words come back stored as UTF-8, hence utf8E.
    QTest::addRow("two lines, UTF-16 LE Notepad")
        << "a.txt" << utf16le(QStringLiteral("cat\r\nねこ\r\n上\r\nうえ\r\n"))
        << Pairs{{"cat", "ねこ"}, {"上", "うえ"}} << utf8E << 0;
    // The same end mark works after decoding UTF-16, as the character U+001A.
    QTest::addRow("two lines, UTF-16 LE, U+001A ends the text")
        << "a.txt"
        << utf16le(QStringLiteral("cat\r\nねこ\r\n\x1A"
                                  "dog\r\nいぬ\r\n"))
        << Pairs{{"cat", "ねこ"}} << utf8E << 0;
    // EUC-JP has no mark and is found from the content alone. Its lines end in LF only.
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
    // Tab-parted pairs also work once the UTF-16 mark has been decoded.
    QTest::addRow("tab pairs, UTF-16") << "a.txt" << utf16le(QStringLiteral("cat\tねこ\r\n"))
                                       << Pairs{{"cat", "ねこ"}} << utf8E << 0;
    // Fields are not trimmed. The trailing space of "ice cream " survives.
    QTest::addRow("tab pairs, spaces kept") << "a.txt" << QByteArray("ice cream \taisu\n")
                                            << Pairs{{"ice cream ", "aisu"}} << sjisE << 0;
    // The extension is matched case-insensitively, so .TSV picks the tab reader even though its
    // lines have differing tab counts. A third field is dropped, and a line without a tab yields
    // an empty Japanese side.
    QTest::addRow(".tsv, extra fields and a line without a tab")
        << "a.TSV" << QByteArray("cat\tneko\tnote\ndog\n") << Pairs{{"cat", "neko"}, {"dog", ""}}
        << sjisE << 0;
    // A quoted comma stays in the field, a doubled quote reads as one quote, and a quoted LF reads
    // as one space. The trailing empty line adds no pair.
    QTest::addRow(".csv, quoted") << "a.csv"
                                  << QByteArray("\"ice cream, vanilla\",aisu\r\n"
                                                "\"say \"\"hi\"\"\",\"line\nbreak\"\r\n\r\n")
                                  << Pairs{{"ice cream, vanilla", "aisu"},
                                           {"say \"hi\"", "line break"}}
                                  << sjisE << 0;
    // The EF BB BF mark is removed and marks the words as UTF-8.
    QTest::addRow(".csv, UTF-8 with a mark") << "a.csv"
                                             << QByteArray("\xEF\xBB\xBF"
                                                           "cat,ねこ\n")
                                             << Pairs{{"cat", "ねこ"}} << utf8E << 0;

    // A line break inside a field cannot be typed: it reads as one space.
    QTest::addRow(".csv, CR LF inside a field")
        << "a.csv" << sj("\"run\r\nran\r\n\",走る\r\n") << Pairs{{"run ran", "走る"}} << sjisE << 0;

    // Short EUC-JP lists: their Shift-JIS reading (､ﾍ､ｳ, ﾇｭ) is no kana anyone writes.
    const auto euc = [](const QString& text) {
        // Dereferenced unchecked, like utf16le, so each text here must encode in EUC-JP.
        return *textcodec::fromUnicode(text, TextEncoding::eucJp);
    };
    // Only a few bytes decide the encoding here. Yet EUC-JP must still win, giving utf8E.
    QTest::addRow("two lines, short EUC-JP kana")
        << "a.txt" << euc(QStringLiteral("cat\nねこ\ndog\nいぬ\n"))
        << Pairs{{"cat", "ねこ"}, {"dog", "いぬ"}} << utf8E << 0;
    // Three kanji lines make one full pair plus an odd line with an empty side.
    QTest::addRow("two lines, short EUC-JP kanji") << "a.txt" << euc(QStringLiteral("猫\n犬\n鳥\n"))
                                                   << Pairs{{"猫", "犬"}, {"鳥", ""}} << utf8E << 0;
    // Half-width katakana in Shift-JIS must not be taken for EUC-JP. The words stay Shift-JIS.
    QTest::addRow("two lines, half-width katakana stays Shift-JIS")
        << "a.txt" << sj("cat\r\nｷｬｯﾄ\r\ncoffee\r\nｺｰﾋｰ\r\ndisk\r\nﾃﾞｨｽｸ\r\n")
        << Pairs{{"cat", "ｷｬｯﾄ"}, {"coffee", "ｺｰﾋｰ"}, {"disk", "ﾃﾞｨｽｸ"}} << sjisE << 0;

    // A byte-order mark inside the text, where two files were joined, belongs to no word.
    QTest::addRow("two lines, UTF-8 files joined")
        << "a.txt"
        << QByteArray("\xEF\xBB\xBF"
                      "cat\nねこ\n\xEF\xBB\xBF"
                      "apple\nりんご\n")
        << Pairs{{"cat", "ねこ"}, {"apple", "りんご"}} << utf8E << 0;
    // Each UTF-16 chunk starts with FF FE. The second mark is dropped instead of landing at the
    // front of "apple".
    QTest::addRow("two lines, UTF-16 files joined")
        << "a.txt"
        << utf16le(QStringLiteral("cat\r\nねこ\r\n")) +
               utf16le(QStringLiteral("apple\r\nりんご\r\n"))
        << Pairs{{"cat", "ねこ"}, {"apple", "りんご"}} << utf8E << 0;
    // A mark between CSV records is dropped, and the list is still stored as UTF-8 even though the
    // mark does not open the file.
    QTest::addRow(".csv, mark inside") << "a.csv"
                                       << QByteArray("cat,ねこ\n\xEF\xBB\xBF"
                                                     "apple,りんご\n")
                                       << Pairs{{"cat", "ねこ"}, {"apple", "りんご"}} << utf8E << 0;

    // Anki's "Notes in Plain Text": header lines never asked, HTML fields as the learner saw them.
    QTest::addRow("Anki export, tab, HTML, tags column")
        << "deck.txt"
        << QByteArray("#separator:tab\n#html:true\n#tags column:3\n"
                      "apple\tりんご\tfruit\n<b>run</b>\t走る\t\n"
                      "ice&nbsp;cream\tアイス<br>クリーム\tfood\n"
                      "\"two<br>lines\"\t[sound:cat.mp3]ねこ\t\n")
        << Pairs{{"apple", "りんご"},
                 {"run", "走る"},
                 {"ice cream", "アイス クリーム"},
                 {"two lines", "ねこ"}}
        << utf8E << 0;
    // Header keys match in any case. The semicolon header overrides the .tsv extension, and
    // columns 1, 2, 3 and 6 are removed, leaving cat and ね\nこ as the pair. With html false,
    // <b>dog</b> stays literal. The "# a comment" line is skipped, and the quoted line break reads
    // as one space.
    QTest::addRow("Anki export, id, note type and deck columns, comment, keys in capitals")
        << "deck.tsv"
        << QByteArray("#Separator:Semicolon\n#HTML:false\n#guid column:1\n#notetype column:2\n"
                      "#deck column:3\n#tags column:6\n"
                      "f3Xa;Basic;英単語;cat;\"ね\nこ\";animal\n# a comment\n"
                      "k9Zq;Basic;英単語;<b>dog</b>;いぬ;\n")
        << Pairs{{"cat", "ね こ"}, {"<b>dog</b>", "いぬ"}} << utf8E << 0;
    // With no html header, markup in a field is still stripped, so <i>neko</i> becomes neko. A
    // bare ampersand is kept, and the all-ASCII words stay Shift-JIS.
    QTest::addRow("Anki export, HTML unsaid, markup found, .csv")
        << "deck.csv" << QByteArray("#separator:comma\ncat,<i>neko</i>\nsalt & pepper,shio\n")
        << Pairs{{"cat", "neko"}, {"salt & pepper", "shio"}} << sjisE << 0;
    // é has no Shift-JIS code: an ASCII export whose entities name it is drilled in UTF-8.
    QTest::addRow("Anki export, ASCII file, entity beyond Shift-JIS")
        << "deck.txt" << QByteArray("#html:true\ncafe\tcaf&eacute;\n") << Pairs{{"cafe", "café"}}
        << utf8E << 0;
    // Only a file whose first text is XML is read as kvtml by its content.
    QTest::addRow("two lines that mention <kvtml>")
        << "a.txt" << QByteArray("the tag\r\n<kvtml> opens a list\r\n")
        << Pairs{{"the tag", "<kvtml> opens a list"}} << sjisE << 0;

    // kvtml: sides by locale, whatever their order; entries without both sides skipped.
    const char* enJa = "<identifier id=\"0\"><locale>en</locale></identifier>"
                       "<identifier id=\"1\"><locale>ja</locale></identifier>";
    // Sides follow locales, not document order. Here identifier 0 is ja, so "cat" becomes the
    // Japanese side and ねこ the English one.
    const char* jaEn = "<identifier id=\"0\"><locale>ja</locale></identifier>"
                       "<identifier id=\"1\"><locale>en</locale></identifier>";
    // Region suffixes still match: ja_JP counts as ja and en_US as en.
    const char* jaJpEnUs = "<identifier id=\"0\"><locale>ja_JP</locale></identifier>"
                           "<identifier id=\"1\"><locale>en_US</locale></identifier>";
    // Without locales, identifier 0 is taken as the English side and 1 as the Japanese side.
    const char* noLocales = "<identifier id=\"0\"><name>A</name></identifier>"
                            "<identifier id=\"1\"><name>B</name></identifier>";
    // Entry 1 has no Japanese side and is the one skipped entry. Entry 2 lists its translations in
    // reverse order and is matched by id, with &lt;dog&gt; decoding to <dog>. In entry 3 the CR LF
    // and the space after it read as one space.
    const char* entries =
        "<entry id=\"0\"><translation id=\"0\"><text>cat</text></translation>"
        "<translation id=\"1\"><text>ねこ</text></translation></entry>"
        "<entry id=\"1\"><translation id=\"0\"><text>dog</text></translation>"
        "</entry>"
        "<entry id=\"2\"><translation id=\"1\"><text>いぬ</text></translation>"
        "<translation id=\"0\"><text>&lt;dog&gt;</text></translation></entry>"
        "<entry id=\"3\"><translation id=\"0\"><text>run\r\n ran</text>"
        "</translation><translation id=\"1\"><text>走る</text></translation></entry>";
    // Entry 1 lacks a side, so skipped is 1 in all four locale rows.
    QTest::addRow("kvtml, en then ja")
        << "a.kvtml" << QByteArray(kvtml(enJa, entries))
        << Pairs{{"cat", "ねこ"}, {"<dog>", "いぬ"}, {"run ran", "走る"}} << utf8E << 1;
    QTest::addRow("kvtml, ja then en")
        << "a.kvtml" << QByteArray(kvtml(jaEn, entries))
        << Pairs{{"ねこ", "cat"}, {"いぬ", "<dog>"}, {"走る", "run ran"}} << utf8E << 1;
    QTest::addRow("kvtml, region locales ja_JP then en_US")
        << "a.kvtml" << QByteArray(kvtml(jaJpEnUs, entries))
        << Pairs{{"ねこ", "cat"}, {"いぬ", "<dog>"}, {"走る", "run ran"}} << utf8E << 1;
    // The .xml extension is also read as kvtml.
    QTest::addRow("kvtml, no locales: first and second")
        << "list.xml" << QByteArray(kvtml(noLocales, entries))
        << Pairs{{"cat", "ねこ"}, {"<dog>", "いぬ"}, {"run ran", "走る"}} << utf8E << 1;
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

// The path and bytes are handed over together, so no file is read from disk. Every row must read
// without a problem and match its encoding, pairs and skip count.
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

// The message column is only a prefix of problemText's output, which may continue with more words.
void tst_WordLists::refusesWhatIsNoList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<wordlists::ListProblem>("problem");
    QTest::addColumn<QString>("message");
    const auto notText = wordlists::ListProblem::notText;
    const auto broken = wordlists::ListProblem::brokenXml;
    // The explicit length 20 keeps the embedded NUL bytes, which a plain C string would cut off.
    // The 0x1A inside the PNG header must not turn this into a short text list.
    QTest::addRow("picture") << "cat.png"
                             << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10", 20)
                             << notText << "cat.png は単語リストとして読めません。画像など";
    // FF FE 00 00 begins with the UTF-16 LE mark and must still be refused rather than read as
    // UTF-16. The explicit length keeps its NULs.
    QTest::addRow("UTF-32") << "a.txt" << QByteArray("\xFF\xFE\0\0c\0\0\0", 8) << notText
                            << "a.txt は単語リストとして読めません。UTF-32 か ISO-2022-JP";
    // The escape sequences must be refused, with the same message prefix as UTF-32.
    QTest::addRow("ISO-2022-JP") << "a.txt" << QByteArray("cat\n\x1B$B$M$3\x1B(B\n") << notText
                                 << "a.txt は単語リストとして読めません。UTF-32 か ISO-2022-JP";
    // These bytes decode in none of the accepted encodings. The message then names Shift-JIS.
    QTest::addRow("random bytes") << "a.txt" << QByteArray("\x80\xFF\xFE\x81\x0A\xA0\xFD")
                                  << notText << "a.txt は単語リストとして読めません。Shift-JIS";
    QTest::addRow("CSV of no known encoding") << "a.csv" << QByteArray("\x80,\xFF\n") << notText
                                              << "a.csv は単語リストとして読めません。Shift-JIS";
    // Cut-off XML in a .kvtml file is reported as brokenXml, not notText.
    QTest::addRow("kvtml cut off") << "a.kvtml" << QByteArray("<kvtml><entries><entry>") << broken
                                   << "a.kvtml は単語リストとして読めません。XML が壊れています";
    // Well-formed XML whose root is not kvtml is also reported as brokenXml. The check uses only
    // the shorter shared prefix.
    QTest::addRow("kvtml that is no kvtml") << "a.kvtml" << QByteArray("<html></html>") << broken
                                            << "a.kvtml は単語リストとして読めません。XML";
}

// A refused list must carry no pairs. QVERIFY2 prints the actual message text if the prefix does
// not match.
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

// Rows whose reading is noteworthy expect a notice naming the given words. An empty list demands
// an empty notice.
void tst_WordLists::tellsHowItRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Pairs>("pairs");
    // Words the status bar names; none when it has nothing to say.
    QTest::addColumn<QStringList>("notice");

    // A first row of column names is taken as a header and left out of the pairs. The notice names
    // both columns and the word 見出し.
    QTest::addRow("Excel CSV with a header row")
        << "a.csv" << sj("英語,日本語\r\ncat,ねこ\r\n") << Pairs{{"cat", "ねこ"}}
        << QStringList{"英語", "日本語", "見出し"};
    // Header names are recognised in any case and after trimming, so " English " is reported as
    // English. The leading empty line is passed over first.
    QTest::addRow("TSV header in capitals, after a blank line")
        << "a.tsv" << QByteArray("\n English \tJAPANESE\ncat\tneko\n") << Pairs{{"cat", "neko"}}
        << QStringList{"English", "JAPANESE"};
    // Header detection also applies to tab pairs in a .txt file.
    QTest::addRow("tab pairs with a header row")
        << "a.txt" << QByteArray("word\tmeaning\ndog\tinu\n") << Pairs{{"dog", "inu"}}
        << QStringList{"word", "meaning"};
    // One column name beside a word is a pair, and so is a later row of names.
    QTest::addRow("a pair that holds one column name")
        << "a.csv" << sj("word,ことば\r\nback,せなか\r\nfront,back\r\n")
        << Pairs{{"word", "ことば"}, {"back", "せなか"}, {"front", "back"}} << QStringList{};
    // Two lines of column names in a two-line list make an ordinary pair, not a header.
    QTest::addRow("two-line list of names is no table")
        << "a.txt" << QByteArray("English\r\nJapanese\r\n") << Pairs{{"English", "Japanese"}}
        << QStringList{};

    // Each row below joins its own header text to this shared tail. The tail closes the entries
    // and the kvtml root.
    const QByteArray entries =
        "<entries><entry><translation id=\"0\"><text>dog</text></translation>"
        "<translation id=\"1\"><text>Hund</text></translation></entry>"
        "</entries></kvtml>";
    // A locale pair other than English and Japanese is worth a notice, which names both locales.
    QTest::addRow("kvtml English and German")
        << "a.kvtml"
        << "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><identifiers>"
           "<identifier id=\"0\"><locale>en</locale></identifier>"
           "<identifier id=\"1\"><locale>de</locale></identifier></identifiers>" +
               entries
        << Pairs{{"dog", "Hund"}} << QStringList{"en", "de"};
    // Without locales, the notice names the identifiers by their name elements instead.
    QTest::addRow("kvtml without locales names its identifiers")
        << "a.kvtml"
        << "<kvtml><identifiers><identifier id=\"0\"><name>Englisch</name></identifier>"
           "<identifier id=\"1\"><name>Deutsch</name></identifier></identifiers>" +
               entries
        << Pairs{{"dog", "Hund"}} << QStringList{"Englisch", "Deutsch"};
    // English and Japanese, even as en_US, is the expected case, so the notice stays empty.
    QTest::addRow("kvtml English and Japanese says nothing")
        << "a.kvtml"
        << "<kvtml><identifiers><identifier id=\"0\"><locale>en_US</locale></identifier>"
           "<identifier id=\"1\"><locale>ja</locale></identifier></identifiers>" +
               entries
        << Pairs{{"dog", "Hund"}} << QStringList{};
}

// Only the notice's emptiness and the presence of each listed word are checked, never its exact
// wording.
void tst_WordLists::tellsHowItRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(Pairs, pairs);
    QFETCH(QStringList, notice);
    const wordlists::WordList list = wordlists::readWordList({"/lists/" + name, bytes});
    QCOMPARE(list.problem, wordlists::ListProblem::none);
    QCOMPARE(shown(list), pairs);
    QCOMPARE(list.notice.isEmpty(), notice.isEmpty());
    for (const QString& word : notice)
        QVERIFY2(list.notice.contains(word), qPrintable(list.notice));
}

// Unlike readWordList, csvRecords returns raw byte fields, so a quoted CR LF is kept as it is
// rather than read as a space.
void tst_WordLists::csvRecords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QList<QByteArray>>>("records");
    using Records = QList<QList<QByteArray>>;
    QTest::addRow("plain") << QByteArray("a,b\nc,d") << Records{{"a", "b"}, {"c", "d"}};
    // Empty fields at both ends are kept. The trailing CR LF ends the record without starting an
    // empty one.
    QTest::addRow("empty fields") << QByteArray(",b,\r\n") << Records{{"", "b", ""}};
    QTest::addRow("quoted comma and quote")
        << QByteArray("\"a,\"\"b\"\"\",c") << Records{{"a,\"b\"", "c"}};
    QTest::addRow("line end inside quotes")
        << QByteArray("\"a\r\nb\",c\r\nd,e") << Records{{"a\r\nb", "c"}, {"d", "e"}};
    // A quote inside an unquoted field is an ordinary character.
    QTest::addRow("quote inside a bare field") << QByteArray("a\"b,c") << Records{{"a\"b", "c"}};
    // A quote that never closes runs to the end of the text, so the LF and c join the first field
    // and there is only one record.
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

// The generated main runs the slots without an application object. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(tst_WordLists)
#include "tst_WordLists.moc"
