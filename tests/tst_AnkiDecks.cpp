// Anki packages read as word lists: packages Anki itself wrote (read where the shared test data
// lies) and small ones made here, current and legacy, and packages that are broken or hostile.
#include "AnkiDeckMaker.h"
#include "TestFiles.h"
#include "wordlists/ListReaders.h"
#include "wordlists/anki/EngineLoader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using testfiles::readAll;

// initTestCase skips the whole test case when this folder's README.md is absent, so even the rows
// built from packages made here never run on such a machine.
const QString sharedDecks = QStringLiteral("/work/shared/anki-decks/");

// The bytes go to the general list reader together with the path, so a package takes the same way
// in as any word list. A file that is not there reaches the reader as the text (missing).
wordlists::WordList readDeck(const QString& path)
{
    return wordlists::readWordList({path, readAll(path)});
}

// A zstd frame of the given size of zeros, made a piece at a time and stating no size, as a
// hostile package would: the reader learns its size only by unpacking it.
QByteArray zstdOfZeros(qint64 size)
{
    // Fed one MiB of zeros at a time, the outer loop stops at the first whole MiB at or past size.
    // For 300 MiB that is exactly 300 blocks.
    ZSTD_CCtx* context = ZSTD_createCCtx();
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out;
    QByteArray chunk(qsizetype(ZSTD_CStreamOutSize()), Qt::Uninitialized);
    for (qint64 done = 0; done < size; done += zeros.size()) {
        ZSTD_inBuffer in{zeros.constData(), std::size_t(zeros.size()), 0};
        // One block can take several passes when the output chunk fills, so this repeats until the
        // context has taken all of it. Each pass appends only the bytes actually written.
        while (in.pos < in.size) {
            ZSTD_outBuffer outBuffer{chunk.data(), std::size_t(chunk.size()), 0};
            ZSTD_compressStream2(context, &outBuffer, &in, ZSTD_e_continue);
            out.append(chunk.constData(), qsizetype(outBuffer.pos));
        }
    }
    // The frame is ended with no further input. The call returns how much is still to flush, so
    // the loop drains chunks until that reaches zero.
    ZSTD_inBuffer none{nullptr, 0, 0};
    std::size_t left;
    do {
        ZSTD_outBuffer outBuffer{chunk.data(), std::size_t(chunk.size()), 0};
        left = ZSTD_compressStream2(context, &outBuffer, &none, ZSTD_e_end);
        out.append(chunk.constData(), qsizetype(outBuffer.pos));
    } while (left != 0);
    ZSTD_freeCCtx(context);
    return out;
}

} // namespace

// Packages made by the data functions are written into dir, which lives as long as the test
// object, so the files are still on disk when the test functions read them.
class tst_AnkiDecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsDeck_data();
    void readsDeck();
    void refusesBrokenOrHostilePackage_data();
    void refusesBrokenOrHostilePackage();
    void namesInTheArchiveAreNeverPaths();
    void recordingIsReadFromThePackage();

private:
    QString make(const QString& name, const deckmaker::Deck& deck);
    QTemporaryDir dir;
};

// Writes the deck as a package under the run's temporary folder and returns its path, ready to be
// a data row's value.
QString tst_AnkiDecks::make(const QString& name, const deckmaker::Deck& deck)
{
    const QString path = dir.filePath(name);
    deckmaker::writePackage(deck, path);
    return path;
}

void tst_AnkiDecks::initTestCase()
{
    QVERIFY(dir.isValid());
    if (!QFileInfo::exists(sharedDecks + QStringLiteral("README.md")))
        QSKIP("the shared Anki packages are not on this machine");
}

void tst_AnkiDecks::readsDeck_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pairs");
    // skipped and cloze are the reader's two counts of notes left out, compared as given; pairs
    // counts the pairs kept.
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("cloze");
    // One pair to look at: its place, its sides and the recording entry of its English word.
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("recording");

    // Prefixes a package name with the shared folder.
    auto shared = [](const char* name) { return sharedDecks + QLatin1String(name); };
    QTest::addRow("current, HTML in the front")
        << shared("current-anki21b-alphabet-en-zh.apkg") << 26 << 0 << 0 << 0 << "apple"
        << "苹果"
        << "";
    // The same package as the row before; pair 20 has a bold front and must come out as the plain
    // word.
    QTest::addRow("current, bold front")
        << shared("current-anki21b-alphabet-en-zh.apkg") << 26 << 0 << 0 << 20 << "umbrella"
        << "雨伞"
        << "";
    // The question is the second of 13 fields; the answer adds a pronunciation before the side
    // in Chinese script.
    QTest::addRow("current, question in the second field")
        << shared("current-anki21b-junior-vocab-13fields.apkg") << 459 << 0 << 0 << 0 << "Africa"
        << "非洲"
        << "";
    QTest::addRow("legacy, question in the second field")
        << shared("legacy-anki21-junior-vocab-13fields.apkg") << 459 << 0 << 0 << 0 << "Africa"
        << "非洲"
        << "";
    // Not the placeholder's one note.
    QTest::addRow("current, empty")
        << shared("current-anki21b-empty.apkg") << 0 << 0 << 0 << -1 << ""
        << ""
        << "";
    QTest::addRow("legacy, entity in the front")
        << shared("legacy-anki21-spanish-en-es.apkg") << 5 << 0 << 0 << 1 << "Elderberry"
        << "saúco"
        << "";
    QTest::addRow("Anki 2.0, Chinese front")
        << shared("legacy-anki2-primary-zh-en.apkg") << 1021 << 0 << 0 << 0 << "a carton of"
        << "一（纸）盒"
        << "";
    // The one note holds only a recording, so it is counted as skipped and no pair is left to look
    // at.
    QTest::addRow("Anki 2.0, only a recording")
        << shared("legacy-anki2-sound-only.apkg") << 0 << 1 << 0 << -1 << ""
        << ""
        << "";
    // Three clozes and an image occlusion (a cloze kind); four pairs of the basic kinds, one of
    // them with its answer typed in.
    QTest::addRow("legacy, clozes and images")
        << shared("legacy-anki21-mixed-cloze-image.apkg") << 4 << 0 << 4 << 0
        << "This note is of type \"Basic\""
        << "This is the \"Back\" field of type \"Basic\"."
        << "";
    // Same file and counts as the row before; only the pair looked at differs.
    QTest::addRow("legacy, answer typed in")
        << shared("legacy-anki21-mixed-cloze-image.apkg") << 4 << 0 << 4 << 3
        << "This note is of type \"Basic (type in the answer)\"."
        << "This is the \"Back\" side of type \"Basic (type in the answer)\"."
        << "";

    using deckmaker::Deck;
    using deckmaker::NoteType;
    Deck japaneseFront;
    // Each note is a type id and its field values. Here the first field holds the Japanese in
    // markup and the second the English with a sound tag, so the reader must pick the English side
    // and drop markup, entities and the tag.
    japaneseFront.notes = {
        {1, {QStringLiteral("<b>りんご</b>"), QStringLiteral("apple [sound:apple.mp3]")}},
        {1, {QStringLiteral("本&nbsp;"), QStringLiteral("<div>a&nbsp;book</div>")}}};
    japaneseFront.media = {{QStringLiteral("apple.mp3"), QByteArray("ID3 made in the test")}};
    const QString currentJapanese = make(QStringLiteral("japanese-front.apkg"), japaneseFront);
    QTest::addRow("made current, Japanese front, recording")
        << currentJapanese << 2 << 0 << 0 << 0 << "apple"
        << "りんご"
        << "0";
    // In the second note the div and the entities go: the inner &nbsp; becomes a plain space,
    // giving a book, and the front loses its trailing one.
    QTest::addRow("made current, Japanese front, HTML")
        << currentJapanese << 2 << 0 << 0 << 1 << "a book"
        << "本"
        << "";
    // The current file has already been made, so switching the layout now and making a second file
    // gives each row its own package.
    japaneseFront.current = false;
    QTest::addRow("made legacy, Japanese front, recording")
        << make(QStringLiteral("japanese-front-legacy.apkg"), japaneseFront) << 2 << 0 << 0 << 0
        << "apple"
        << "りんご"
        << "0";

    Deck mixed;
    mixed.current = false;
    // A cloze type with two fields; its notes must be counted in cloze, not read as pairs.
    NoteType cloze;
    cloze.id = 2;
    cloze.cloze = true;
    cloze.fields = {QStringLiteral("Text"), QStringLiteral("Extra")};
    cloze.question = QStringLiteral("{{cloze:Text}}");
    cloze.answer = QStringLiteral("{{cloze:Text}}<br>{{Extra}}");
    // The question shows Word only through a conditional section and a text filter and asks for
    // Meaning typed in; the answer repeats the front and adds Reading. The row below expects
    // Africa and アフリカ.
    NoteType asked;
    asked.id = 3;
    asked.fields = {QStringLiteral("Code"), QStringLiteral("Word"), QStringLiteral("Reading"),
                    QStringLiteral("Meaning")};
    asked.question = QStringLiteral("<div>{{#Word}}{{text:Word}}{{/Word}}</div>{{type:Meaning}}");
    asked.answer = QStringLiteral("{{FrontSide}}<hr id=answer>{{Reading}} {{type:Meaning}}");
    mixed.types << cloze << asked;
    // Of these five notes, cat and Africa become pairs. The note whose back is only a line break
    // and the one whose front is only a sound tag are skipped, and the type-2 note is a cloze: 2,
    // 2 and 1 in the rows below.
    mixed.notes = {{1, {QStringLiteral("cat"), QStringLiteral("ねこ")}},
                   {1, {QStringLiteral("dog"), QStringLiteral("<br>")}},
                   {1, {QStringLiteral("[sound:x.mp3]"), QStringLiteral("いぬ")}},
                   {2, {QStringLiteral("a {{c1::cloze}}"), QStringLiteral("")}},
                   {3,
                    {QStringLiteral("07-01"), QStringLiteral("Africa"), QStringLiteral("/ˈæfrɪkə/"),
                     QStringLiteral("アフリカ")}}};
    const QString legacyMixed = make(QStringLiteral("mixed.apkg"), mixed);
    QTest::addRow("made legacy, cloze and empty sides") << legacyMixed << 2 << 2 << 1 << 0 << "cat"
                                                        << "ねこ"
                                                        << "";
    QTest::addRow("made legacy, filtered question, type-in answer, back by script")
        << legacyMixed << 2 << 2 << 1 << 1 << "Africa"
        << "アフリカ"
        << "";
    // The legacy file is already made; the same notes in the current layout must give the same
    // counts and the same pair 1.
    mixed.current = true;
    QTest::addRow("made current, cloze and empty sides")
        << make(QStringLiteral("mixed-current.colpkg"), mixed) << 2 << 2 << 1 << 1 << "Africa"
        << "アフリカ"
        << "";
}

void tst_AnkiDecks::readsDeck()
{
    QFETCH(QString, path);
    QFETCH(int, pairs);
    QFETCH(int, skipped);
    QFETCH(int, cloze);
    QFETCH(int, at);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QFETCH(QString, recording);

    const wordlists::WordList list = readDeck(path);
    // Every row must read with no problem and with UTF-8 words.
    QCOMPARE(list.problem, wordlists::ListProblem::none);
    QCOMPARE(list.wordEncoding, TextEncoding::utf8);
    QCOMPARE(int(list.pairs.size()), pairs);
    QCOMPARE(list.skipped, skipped);
    QCOMPARE(list.skippedCloze, cloze);
    // All counts are checked before this early return, so a row with no pair to look at still
    // tests them.
    if (at < 0)
        return;
    QCOMPARE(QString::fromUtf8(list.pairs[std::size_t(at)].english), english);
    QCOMPARE(QString::fromUtf8(list.pairs[std::size_t(at)].japanese), japanese);
    QCOMPARE(list.recordings.value(english.toUtf8()), recording);
}

void tst_AnkiDecks::refusesBrokenOrHostilePackage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    using deckmaker::Deck;
    Deck deck;
    deck.notes = {{1, {QStringLiteral("cat"), QStringLiteral("ねこ")}}};

    // 300 MiB of zeros in a few kilobytes: refused at the cap, not unpacked whole.
    Deck bomb = deck;
    // The collection entry is replaced by the hostile frame, whose size the reader finds only by
    // unpacking it.
    bomb.extraEntries = {{QStringLiteral("collection.anki21b"), zstdOfZeros(300LL << 20)}};
    QTest::addRow("zstd bomb") << make(QStringLiteral("bomb.apkg"), bomb)
                               << "展開すると 256 MiB を超える部分があり、読み込みません";

    Deck garbage = deck;
    garbage.current = false;
    garbage.extraEntries = {{QStringLiteral("collection.anki21"),
                             QByteArray("SQLite format 3\0", 16) + QByteArray(4000, '\x5a')}};
    QTest::addRow("SQLite header, garbage after") << make(QStringLiteral("garbage.apkg"), garbage)
                                                  << "コレクションのデータベースが壊れています";

    Deck cut = deck;
    cut.current = false;
    cut.extraEntries = {
        {QStringLiteral("collection.anki21"), deckmaker::collection(deck).first(1024)}};
    QTest::addRow("SQLite cut short")
        << make(QStringLiteral("cut.apkg"), cut) << "コレクションのデータベースが壊れています";

    Deck brokenZstd = deck;
    brokenZstd.extraEntries = {{QStringLiteral("collection.anki21b"),
                                deckmaker::zstd(deckmaker::collection(deck)).first(200)}};
    QTest::addRow("zstd cut short")
        << make(QStringLiteral("zstd-cut.apkg"), brokenZstd) << "圧縮されたデータが壊れています";

    const QString notZip = dir.filePath(QStringLiteral("not-a-zip.apkg"));
    // A plain-text word list under a package name; the row expects it refused as a package, not
    // read as a list.
    QFile file(notZip);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("apple\r\nりんご\r\n");
    file.close();
    QTest::addRow("no zip") << notZip << "zip ファイルとして開けません";

    const QString noCollection = dir.filePath(QStringLiteral("no-collection.apkg"));
    {
        int code = 0;
        zip_t* zip =
            zip_open(QFile::encodeName(noCollection).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        deckmaker::addEntry(zip, QStringLiteral("readme.txt"), "hello");
        // Closing the archive within this scope writes it, so the file is complete before the row
        // hands out its path.
        zip_close(zip);
    }
    QTest::addRow("no collection") << noCollection << "Anki のコレクションが入っていません";
}

void tst_AnkiDecks::refusesBrokenOrHostilePackage()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const wordlists::WordList list = readDeck(path);
    // A refused package gives the broken-package problem and no pairs at all.
    QCOMPARE(list.problem, wordlists::ListProblem::brokenPackage);
    QVERIFY(list.pairs.empty());
    const QString text = wordlists::problemText(path, list);
    // The text must start with the file's name, a fixed sentence and the row's reason; anything
    // may follow. On failure the whole text is printed.
    QVERIFY2(text.startsWith(QFileInfo(path).fileName() +
                             QStringLiteral(" は Anki のデッキとして読めません。") + reason),
             qPrintable(text));
}

void tst_AnkiDecks::namesInTheArchiveAreNeverPaths()
{
    // Entries named as paths out of any folder, and a media list naming such paths: the deck
    // reads, its recording is found by the entry's own name, and nothing is written anywhere.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The package lies two folders down in work, so anything written through ../../ would land in
    // work itself, where the listing compared below would show it.
    const QString inner = work.filePath(QStringLiteral("a/b"));
    QVERIFY(QDir().mkpath(inner));
    deckmaker::Deck deck;
    deck.current = false;
    deck.notes = {{1, {QStringLiteral("cat [sound:../../evil.mp3]"), QStringLiteral("ねこ")}}};
    deck.media = {{QStringLiteral("../../evil.mp3"), QByteArray("ID3")}};
    // The last entry holds no collection though its name ends like a current one; the deck must
    // still read as its one pair.
    deck.extraEntries = {{QStringLiteral("../../escaped.txt"), "out"},
                         {QStringLiteral("/tmp/lexiwren-absolute-entry.txt"), "out"},
                         {QStringLiteral("a/../../collection.anki21b"), "not a collection"}};
    const QString path = inner + QStringLiteral("/paths.apkg");
    deckmaker::writePackage(deck, path);
    // Taken after the package is written, so only what reading adds can change the listing.
    const QStringList before = QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const wordlists::WordList list = readDeck(path);
    QCOMPARE(list.problem, wordlists::ListProblem::none);
    QCOMPARE(int(list.pairs.size()), 1);
    QCOMPARE(list.recordings.value("cat"), QStringLiteral("0"));
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("escaped.txt"))));
    // An absolute entry name must not be written at its own path either.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/lexiwren-absolute-entry.txt")));
}

void tst_AnkiDecks::recordingIsReadFromThePackage()
{
    deckmaker::Deck deck;
    // The sound tag touches the word with no space, yet the recording must still be kept under
    // cat.
    deck.notes = {{1, {QStringLiteral("cat[sound:cat.ogg]"), QStringLiteral("ねこ")}}};
    deck.media = {{QStringLiteral("cat.ogg"), QByteArray("OggS recorded cat")}};
    const QString current = make(QStringLiteral("recording.apkg"), deck);
    deck.current = false;
    const QString legacy = make(QStringLiteral("recording-legacy.apkg"), deck);
    // packageEngine fills reason when it cannot give an engine, and the check prints it.
    QString reason;
    const anki::PackageEngine* engine = anki::packageEngine(reason);
    QVERIFY2(engine, qPrintable(reason));
    for (const QString& path : {current, legacy}) {
        const wordlists::WordList list = readDeck(path);
        // The entry name each list gives for cat is handed to the engine, which must return the
        // stored bytes unchanged.
        const anki::Recording recording = engine->recording(path, list.recordings.value("cat"));
        QCOMPARE(recording.failure, QString());
        QCOMPARE(recording.bytes, QByteArray("OggS recorded cat"));
    }
    // An entry name the legacy package does not hold gives a failure text instead of bytes.
    QVERIFY(!engine->recording(legacy, QStringLiteral("7")).failure.isEmpty());
}

QTEST_GUILESS_MAIN(tst_AnkiDecks)
#include "tst_AnkiDecks.moc"
