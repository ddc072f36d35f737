/*
 * Lays out bytes written as text on the printer's pages, starting with rewrite() and ending with
 * close(). Each byte goes either to a control action (return, line end, page, tab) or to
 * putCharacter(). Characters gather into a run measured as one string, wrap when they would pass
 * the right edge, and are drawn by flushRun() at the run's start. A line that leaves too little
 * room sets breakPending, and the next line's first output starts the page.
 */
#include "devices/PrinterTextDevice.h"

#include "devices/PrintQueue.h"
#include "text/IoFailure.h"
#include "text/SjisText.h"
#include "text/Utf8Text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

QString printFailureText()
{
    return QStringLiteral("プリンタに出力できません");
}

// The Shift-JIS lead-byte ranges; a lead byte and a following trail byte make one two-byte
// character.
bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

} // namespace

PrinterTextDevice::PrinterTextDevice(QPrinter& printer) : printer(printer) {}

PrinterTextDevice::~PrinterTextDevice()
{
    if (painter)
        painter->end();
}

void PrinterTextDevice::setFont(const QFont& newFont, const QColor& newColour)
{
    flushRun();
    font = newFont;
    colour = newColour;
    if (painter)
        applyFont();
}

void PrinterTextDevice::rewrite()
{
    // Rewriting an open job ends it first, so a job the print system refused fails here before the
    // new one starts.
    if (painter)
        close();
    // Qt would hand the job to a queue that refuses it, or to a stopped one where it waits
    // unseen, and say nothing either way.
    if (printqueue::isQueued(printer) && !printqueue::takesJobs(printer.printerName()))
        throw Failure(printFailureText());
    printer.setDocName(QString());
    printer.setFullPage(false);
    // No margins of our own: the text starts at the top-left of what the printer can print.
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    auto opened = std::make_unique<QPainter>();
    if (!opened->begin(&printer))
        throw Failure(printFailureText());
    painter = std::move(opened);
    // With the minimum margins set, this is the printable area in device pixels, the space x and y
    // move in.
    pageWidth = printer.width();
    pageHeight = printer.height();
    x = y = 0;
    lineBegun = lineHasText = breakPending = false;
    run.clear();
    applyFont();
}

void PrinterTextDevice::applyFont()
{
    painter->setFont(font);
    painter->setPen(colour);
    const QFontMetrics metrics = painter->fontMetrics();
    charHeight = metrics.height();
    ascent = metrics.ascent();
    // At least 1, so a tab's division never divides by zero.
    tabWidth = std::max(1, 8 * metrics.averageCharWidth());
}

void PrinterTextDevice::write(const QByteArray& bytes)
{
    if (!painter)
        throw Failure(printFailureText());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        switch (byte) {
        case '\r':
            flushRun();
            x = 0;
            break;
        case '\n':
            endLine();
            break;
        case '\f':
            newPage();
            break;
        case '\t':
            tab();
            break;
        default:
            // A character is placed as one, so a wrap never falls inside it. A lead byte the text
            // kept without the rest of its character stands alone, and a control byte after it
            // still acts.
            if (encoding == TextEncoding::utf8) {
                // At least one byte, so the loop moves on even when no sequence is recognised
                // there.
                const qsizetype length = std::max<qsizetype>(
                    1, utf8::sequenceLength(
                           reinterpret_cast<const unsigned char*>(bytes.constData()) + i,
                           bytes.size() - i));
                putCharacter(utf8::toUnicode(QByteArrayView(bytes).sliced(i, length)));
                // One less, because the loop's own increment adds the last byte.
                i += length - 1;
            } else if (isLeadByte(byte) && i + 1 < bytes.size() &&
                       isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
                putCharacter(sjis::toUnicode(bytes.mid(i, 2)));
                ++i;
            } else {
                // A lead byte in the last position, or one without a valid trail, is decoded
                // alone.
                putCharacter(sjis::toUnicode(bytes.mid(i, 1)));
            }
        }
    }
}

void PrinterTextDevice::writeLine(const QByteArray& line)
{
    write(line + "\r\n");
}

void PrinterTextDevice::close()
{
    if (!painter)
        return;
    flushRun();
    // Qt hands the job over when its painter ends, so the print system's answer can be checked
    // only after this.
    const bool ended = painter->end();
    painter.reset();
    if (!ended || printer.printerState() == QPrinter::Error ||
        (printqueue::isQueued(printer) && !printqueue::lastJobTaken()))
        throw Failure(printFailureText());
}

void PrinterTextDevice::beginLine()
{
    if (lineBegun)
        return;
    lineBegun = true;
    if (breakPending)
        newPage();
}

void PrinterTextDevice::endLine()
{
    beginLine();
    flushRun();
    // A line with text gets two pixels of spacing: charHeight 50 gives 52, and an empty line gives
    // 50.
    const int height = lineHasText ? charHeight + 2 : charHeight;
    x = 0;
    y += height;
    lineBegun = lineHasText = false;
    // With pageHeight 1000 and height 52, the break waits once y passes 896, which leaves room for
    // fewer than two more lines.
    breakPending = y > pageHeight - 2 * height;
}

void PrinterTextDevice::newPage()
{
    flushRun();
    if (!printer.newPage())
        throw Failure(printFailureText());
    x = y = 0;
    breakPending = false;
}

void PrinterTextDevice::putCharacter(const QString& character)
{
    beginLine();
    const QFontMetrics metrics = painter->fontMetrics();
    if (run.isEmpty())
        runX = x;
    // The run is measured with the new character so kerning and shaping count; a run from runX 100
    // measuring 700 gives a right edge of 800.
    qint64 right = runX + metrics.horizontalAdvance(run + character);
    // Only a line already holding something wraps, so a character wider than the page stays alone
    // on its line.
    if (right > pageWidth && x > 0) {
        endLine();
        beginLine();
        runX = 0;
        right = metrics.horizontalAdvance(character);
    }
    run += character;
    x = right;
    lineHasText = true;
}

void PrinterTextDevice::tab()
{
    beginLine();
    flushRun();
    // The next stop is always further right: with tabWidth 80, x 100 goes to 160 and x 160 goes to
    // 240.
    x = (x / tabWidth + 1) * tabWidth;
    lineHasText = true;
}

void PrinterTextDevice::flushRun()
{
    if (run.isEmpty() || !painter)
        return;
    // drawText takes a baseline, so the line's top y is moved down by the ascent.
    painter->drawText(QPointF(qreal(runX), y + ascent), run);
    run.clear();
}
