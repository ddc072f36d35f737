// The printer text device's layout, printed to PDF and read back with poppler's tools.
#include "desktop/JapaneseFonts.h"
#include "devices/PrinterTextDevice.h"
#include "text/IoFailure.h"
#include "text/SjisText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the Shift-JIS bytes of a Japanese literal, the form print feeds the device by default; the
// tests compare what pdftotext reads back with the same literal, so a wrong conversion shows as a
// mismatch.
QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
}

// Runs a command-line tool and returns its standard output read as UTF-8. If the tool does not
// finish within 60 seconds or exits with a non-zero code, it returns a text in angle brackets
// naming the tool and its error output. Callers see that failure either as a mismatch in what they
// compare or, for pdftoppm, by the leading "<".
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, as lines; pdftotext ends every page with a form feed.
QList<QStringList> pagesOf(const QString& pdf)
{
    // The last form feed leaves an empty piece after the last page, which removeLast drops:
    // "a\n\fb\n\f" splits into "a\n", "b\n" and "", giving two pages. Blank lines vanish with
    // SkipEmptyParts, so a blank page is an empty list, and a failed run has no form feed and
    // yields no pages.
    QStringList pageTexts = run("pdftotext", {pdf, "-"}).split(QLatin1Char('\f'));
    pageTexts.removeLast();
    QList<QStringList> pages;
    for (const QString& text : pageTexts)
        pages << text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return pages;
}

// One word as pdftotext -bbox reports it: its text and its box in points.
struct Word
{
    QString text;
    double xMin, yMin, xMax, yMax;
};

// Every word of the first page with its box in points from the page's top-left.
QList<Word> wordsOf(const QString& pdf)
{
    // Static, so the pattern is compiled once; groups one to four take the box's corners and group
    // five the word, matching the order of Word's fields.
    static const QRegularExpression pattern(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    // The -f 1 -l 1 options limit the output to the first page.
    const QString html = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    for (const auto& m : pattern.globalMatch(html))
        words << Word{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()};
    return words;
}

// Every print and every reference metric uses this font, so positions measured on the PDF match
// the metrics the tests compute.
QFont textFont(int points)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(points);
    return font;
}

} // namespace

// Each test prints lines through a PrinterTextDevice onto an A4 PDF and reads the file back with
// poppler's tools to check the text, its order, position and pages, and the font and colour.
class TestPrinterTextDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test: a new temporary folder replaces the old one, which QTemporaryDir
    // removes when it is destroyed, so no test sees another's files.
    void init();

    void linesComeOutInOrder();
    void linesStartTopLeftAndKeepTheirHeights();
    void longLineWrapsBetweenCharacters();
    void characterAfterAFarRunOfTabsWraps();
    void utf8TextPrintsItsOwnCharacters();
    void pageBreaks_data();
    void pageBreaks();
    void bottomRuleStartsTheNextPage();
    void printsInTheGivenFontAndColour();
    void unopenablePrinterFails();

private:
    // Prints the lines onto a fresh PDF printer and returns the file's path.
    QString print(const QList<QByteArray>& lines, const QFont& font = textFont(9),
                  const QColor& colour = Qt::black, TextEncoding encoding = TextEncoding::shiftJis);
    // Shared by print and by the reference printers, so the tests measure on the same page size
    // and output format as the printed file.
    void preparePrinter(QPrinter& printer, const QString& path);

    // Created anew in init; it holds every PDF and image a test writes.
    std::unique_ptr<QTemporaryDir> dir;
    // Never reset, so each print gets a fresh name: out1.pdf, out2.pdf and so on.
    int files = 0;
};

void TestPrinterTextDevice::initTestCase()
{
    mapJapaneseFontNames();
}

void TestPrinterTextDevice::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestPrinterTextDevice::preparePrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

QString TestPrinterTextDevice::print(const QList<QByteArray>& lines, const QFont& font,
                                     const QColor& colour, TextEncoding encoding)
{
    const QString path = dir->filePath(QStringLiteral("out%1.pdf").arg(++files));
    // High resolution, like every reference printer here, so font metrics taken from a reference
    // are in the same printer pixels as the device's layout.
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, path);
    PrinterTextDevice device(printer);
    // The calls keep this order: open with rewrite, which throws when the printer cannot print;
    // set font, colour and encoding; write the lines; close. The tests read the file only after
    // close.
    device.rewrite();
    device.setFont(font, colour);
    device.setEncoding(encoding);
    for (const QByteArray& line : lines)
        device.writeLine(line);
    device.close();
    return path;
}

// Mixed ASCII and Shift-JIS lines come out on one page in the order written, and pdfinfo shows an
// empty title.
void TestPrinterTextDevice::linesComeOutInOrder()
{
    const QString pdf = print({"Lexiwren", sj("英単語の練習"), "apple", sj("りんご")});
    const QList<QStringList> pages = pagesOf(pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0], QStringList({"Lexiwren", "英単語の練習", "apple", "りんご"}));
    QCOMPARE(run("pdfinfo", {pdf}).contains(QRegularExpression("Title:\\s*\\n")), true);
}

void TestPrinterTextDevice::linesStartTopLeftAndKeepTheirHeights()
{
    const QString pdf = print({"first", "second", "", "fourth", "\ttabbed"});
    // A reference printer at the same resolution gives the metrics in printer pixels, and toPoints
    // turns them into PDF points: at 1200 dpi one pixel is 0.06 points.
    QPrinter reference(QPrinter::HighResolution);
    const QFontMetrics metrics(textFont(9), &reference);
    const double toPoints = 72.0 / reference.resolution();
    // A line with text advances by the font height plus two pixels, an empty line by the height
    // alone, as the spacing checks below expect.
    const double text = (metrics.height() + 2) * toPoints;
    const double empty = metrics.height() * toPoints;

    QMap<QString, Word> at;
    for (const Word& word : wordsOf(pdf))
        at[word.text] = word;
    // QMap sorts its keys; the empty line and the tab give no word, so only four words remain.
    QCOMPARE(at.keys(), QStringList({"first", "fourth", "second", "tabbed"}));
    // The first word must start within half a point of the page's top-left corner.
    QVERIFY2(at["first"].xMin < 0.5 && at["first"].yMin < 0.5, "the text has a margin");
    // The second line starts one text line below the first. The fourth starts one text line plus
    // one empty line below the second, because the blank third line is shorter than a line with
    // text.
    QCOMPARE(qRound((at["second"].yMin - at["first"].yMin) * 100), qRound(text * 100));
    QCOMPARE(qRound((at["fourth"].yMin - at["second"].yMin) * 100), qRound((text + empty) * 100));
    // A leading tab moves the text to the first tab stop, eight average character widths from the
    // left edge, compared in tenths of a point.
    QCOMPARE(qRound(at["tabbed"].xMin * 10),
             qRound(8 * metrics.averageCharWidth() * toPoints * 10));
}

void TestPrinterTextDevice::longLineWrapsBetweenCharacters()
{
    // The single-byte "x" puts every double-byte character at an odd byte offset, so a wrap
    // counted in bytes would cut characters in half.
    QByteArray line = "x";
    // 150 rounds make 601 bytes in 301 characters, which the test expects to wrap onto at least
    // three printed lines.
    QString expected = QStringLiteral("x");
    for (int i = 0; i < 150; ++i) {
        line += sj("あ漢");
        expected += QStringLiteral("あ漢");
    }
    const QString pdf = print({line, "after"});

    const QList<QStringList> pages = pagesOf(pdf);
    QCOMPARE(pages.size(), 1);
    QStringList printed = pages[0];
    QCOMPARE(printed.takeLast(), QStringLiteral("after"));
    QVERIFY2(printed.size() >= 3, qPrintable(printed.join('|')));
    // Joined back, the printed lines must equal the text: no character lost, doubled or split at a
    // wrap.
    QCOMPARE(printed.join(QString()), expected);

    QPrinter reference(QPrinter::HighResolution);
    preparePrinter(reference, dir->filePath("unused.pdf"));
    // The width of the whole A4 sheet in points; each word's right edge may pass it by half a
    // point at most.
    const double pageWidth = reference.pageLayout().fullRect(QPageLayout::Point).width();
    for (const Word& word : wordsOf(pdf))
        QVERIFY2(word.xMax <= pageWidth + 0.5, qPrintable(word.text));
}

void TestPrinterTextDevice::characterAfterAFarRunOfTabsWraps()
{
    // At 75 points a tab stop lies thousands of printer pixels further on: 600,000 tabs reach
    // some 3e9 pixels, past what an int holds, and the character after them must still wrap
    // to the start of the next line rather than vanish at a position gone negative.
    QPrinter reference(QPrinter::HighResolution);
    // One tab stop in printer pixels at 75 points: eight average character widths.
    const qint64 tabWidth = 8 * QFontMetrics(textFont(75), &reference).averageCharWidth();
    const qint64 tabs = 600000;
    // Checks the premise: 600,000 tabs pass the int range but stay under twice it, so a position
    // kept in an int would wrap to a negative number rather than back to a positive one.
    QVERIFY2(tabs * tabWidth > std::numeric_limits<int>::max() &&
                 tabs * tabWidth < 2 * qint64(std::numeric_limits<int>::max()),
             qPrintable(QString::number(tabWidth)));
    // 'A', the tabs and 'B' share one line, and 'C' follows on the next.
    const QString pdf = print({"A" + QByteArray(tabs, '\t') + "B", "C"}, textFont(75));

    QMap<QString, Word> at;
    for (const Word& word : wordsOf(pdf))
        at[word.text] = word;
    QCOMPARE(at.keys(), QStringList({"A", "B", "C"}));
    // B wraps to the left edge, and the three lines stay in order from top to bottom.
    QVERIFY(at["B"].xMin < 0.5);
    QVERIFY(at["A"].yMin < at["B"].yMin && at["B"].yMin < at["C"].yMin);
}

void TestPrinterTextDevice::utf8TextPrintsItsOwnCharacters()
{
    // Two- and three-byte characters after one ASCII byte: a wrap counted in bytes, or a
    // Shift-JIS reading, would break them.
    QByteArray line = "x";
    QString expected = QStringLiteral("x");
    // Each round adds a two-byte and a three-byte character, so 120 rounds give 601 bytes in 241
    // characters, and every wrap falls among characters of mixed byte lengths.
    for (int i = 0; i < 120; ++i) {
        line += "é漢";
        expected += QStringLiteral("é漢");
    }
    const QString pdf =
        print({"café naïve", "喫茶店", line}, textFont(9), Qt::black, TextEncoding::utf8);
    const QList<QStringList> pages = pagesOf(pdf);
    QCOMPARE(pages.size(), 1);
    QStringList printed = pages[0];
    QCOMPARE(printed.takeFirst(), QStringLiteral("café naïve"));
    QCOMPARE(printed.takeFirst(), QStringLiteral("喫茶店"));
    QVERIFY2(printed.size() >= 2, qPrintable(printed.join('|')));
    QCOMPARE(printed.join(QString()), expected);
}

// Each row lists the written lines and, for each page, the text lines pdftotext reads back. Blank
// lines do not show, so an empty list is a blank page.
void TestPrinterTextDevice::pageBreaks_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<QStringList>>("pages");

    // No lines at all still give one page, with no text on it.
    QTest::addRow("empty text gives one blank page")
        << QList<QByteArray>{} << QList<QStringList>{QStringList{}};
    QTest::addRow("form feed inside a line")
        << QList<QByteArray>{"one", "two\fthree", "four"}
        << QList<QStringList>{{"one", "two"}, {"three", "four"}};
    QTest::addRow("form feed at the start of a line")
        << QList<QByteArray>{"one", "\ftwo"} << QList<QStringList>{{"one"}, {"two"}};
    // A form feed right after another starts a page that holds nothing.
    QTest::addRow("two form feeds leave a blank page")
        << QList<QByteArray>{"one\f\ftwo"} << QList<QStringList>{{"one"}, {}, {"two"}};
    // A lead byte without its trail byte stays in the text as it was read; the control byte
    // after it must still act.
    QTest::addRow("form feed after a lone lead byte")
        << QList<QByteArray>{"one\x81\ftwo"} << QList<QStringList>{{"one"}, {"two"}};
    // A line feed inside a written line breaks the printed line but not the page.
    QTest::addRow("line feed after a lone lead byte")
        << QList<QByteArray>{"one\x9F\ntwo"} << QList<QStringList>{{"one", "two"}};
}

void TestPrinterTextDevice::pageBreaks()
{
    QFETCH(QList<QByteArray>, lines);
    // QTEST compares the pages read back with the row's "pages" column.
    QTEST(pagesOf(print(lines)), "pages");
}

void TestPrinterTextDevice::bottomRuleStartsTheNextPage()
{
    QPrinter reference(QPrinter::HighResolution);
    preparePrinter(reference, dir->filePath("unused.pdf"));
    // The step from one text line's top to the next, as in the layout spacing test.
    const int lineHeight = QFontMetrics(textFont(9), &reference).height() + 2;
    // Lines start at 0, h, 2h, ...; after line n ends at n*h a page break is due once n*h lies
    // below the printable height minus two line heights.
    const int height = reference.pageLayout().fullRectPixels(reference.resolution()).height();
    // For instance, a 100-pixel page with 10-pixel lines gives (100 − 20) / 10 + 1 = 9: after the
    // ninth line ends at 90, which lies below 80, the page breaks.
    const int perPage = (height - 2 * lineHeight) / lineHeight + 1;

    QList<QByteArray> lines;
    QStringList expected;
    // Three lines more than a page holds, so the second page gets exactly three.
    for (int i = 1; i <= perPage + 3; ++i) {
        lines << QByteArray::number(i);
        expected << QString::number(i);
    }
    const QList<QStringList> pages = pagesOf(print(lines));
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0], expected.mid(0, perPage));
    QCOMPARE(pages[1], expected.mid(perPage));

    // A text that fills the page exactly ends there, with no blank page after it.
    QCOMPARE(pagesOf(print(lines.mid(0, perPage))).size(), 1);
}

void TestPrinterTextDevice::printsInTheGivenFontAndColour()
{
    // Bold and at 28 points, large enough for the size check and to leave red pixels on a coarse
    // raster.
    QFont font = textFont(28);
    font.setBold(true);
    const QString pdf = print({sj("赤い文字 Red")}, font, QColor(255, 0, 0));

    // The font list pdffonts reports must name the expected face; on failure the whole list is
    // shown.
    QVERIFY2(run("pdffonts", {pdf}).contains("IPAPGothic"), qPrintable(run("pdffonts", {pdf})));
    const QList<Word> words = wordsOf(pdf);
    QVERIFY(!words.isEmpty());
    // A word box's height follows the point size, so it must lie within 1.5 points of 28.
    QVERIFY2(qAbs((words[0].yMax - words[0].yMin) - 28) < 1.5, "the text is not at 28 points");

    // Rasterizes the first page at 36 dpi to page-1.png; a "<" at the start of the output means
    // pdftoppm failed.
    QVERIFY(!run("pdftoppm", {"-r", "36", "-png", "-f", "1", "-l", "1", pdf, dir->filePath("page")})
                 .startsWith('<'));
    const QImage page(dir->filePath("page-1.png"));
    QVERIFY(!page.isNull());
    int red = 0;
    int otherInk = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Strong red counts as the text's colour. Red blended with the white page keeps its
            // red channel high, so anti-aliased edges never fall below 128. A pixel with a red
            // channel under 128 can therefore only be ink of another colour, and there must be
            // none.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
            else if (c.red() < 128)
                ++otherInk;
        }
    // More than 20 red pixels show that the text itself is red.
    QVERIFY2(red > 20, "no red text on the page");
    QCOMPARE(otherInk, 0);
}

void TestPrinterTextDevice::unopenablePrinterFails()
{
    QPrinter printer(QPrinter::HighResolution);
    // The folder in this path does not exist, so the PDF cannot be written.
    preparePrinter(printer, dir->filePath("missing-folder/out.pdf"));
    PrinterTextDevice device(printer);
    try {
        device.rewrite();
        QFAIL("opening a printer that cannot print succeeded");
    } catch (const Failure& failure) {
        // The failure must carry this exact message.
        QCOMPARE(failure.text(), QStringLiteral("プリンタに出力できません"));
    }
    // A failed open leaves the device closed.
    QVERIFY(!device.isOpen());
}

// The full application object is used here, since fonts and printing need a GUI application.
QTEST_MAIN(TestPrinterTextDevice)
#include "tst_PrinterTextDevice.moc"
