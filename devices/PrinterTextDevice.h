// The run time's text device bound to a printer: bytes written to it as lines of text (Shift-JIS
// unless told otherwise) are laid out on the printer's pages, the way a text file would receive
// them.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;

class PrinterTextDevice
{
public:
    explicit PrinterTextDevice(QPrinter& printer);
    // Ends an open job quietly: pages already laid out are still sent, as a failure part-way
    // through printing leaves them sent.
    ~PrinterTextDevice();
    PrinterTextDevice(const PrinterTextDevice&) = delete;
    PrinterTextDevice& operator=(const PrinterTextDevice&) = delete;

    // The text's font; Qt keeps a text colour apart from the font, so it comes along here.
    void setFont(const QFont& font, const QColor& colour);

    // The encoding of the bytes written from now on.
    void setEncoding(TextEncoding newEncoding) { encoding = newEncoding; }

    // Starts a job with an empty name and its first page. Fails at once when the printer's
    // queue takes no job (refusing jobs or stopped).
    void rewrite();
    // Lays out the bytes: CR returns to the left edge, LF ends the line, FF starts a page, TAB
    // moves to the next stop.
    void write(const QByteArray& bytes);
    // Writes the line and CR LF.
    void writeLine(const QByteArray& line);
    // Ends the last page and the job; fails when the print system did not take the job.
    void close();

    bool isOpen() const { return painter != nullptr; }

private:
    void applyFont();
    void flushRun();
    void beginLine();
    void endLine();
    void newPage();
    void putCharacter(const QString& character);
    void tab();

    QPrinter& printer;
    std::unique_ptr<QPainter> painter;
    QFont font;
    QColor colour = Qt::black;
    TextEncoding encoding = TextEncoding::shiftJis;

    // Layout state in the printer's pixels, from the top-left of the printable area.
    int pageWidth = 0;
    int pageHeight = 0;
    int charHeight = 0;
    int ascent = 0;
    int tabWidth = 1;
    // A line of tabs runs far past the page's right edge before the next character wraps it: a
    // few hundred thousand of them overflow an int in the printer's pixels.
    qint64 x = 0;
    int y = 0;
    bool lineBegun = false;
    bool lineHasText = false;
    // Set when the line just ended left too little room: the break waits for a next line, so
    // text that exactly fills a page does not end in a blank one.
    bool breakPending = false;

    // Characters placed but not yet drawn; drawn together so shaping and kerning match the
    // width they were measured with.
    QString run;
    qint64 runX = 0;
};
