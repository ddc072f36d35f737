// The printer's layout, onto a PDF printer offscreen: any bytes, in either encoding and at any
// size the editor offers, lay out and print without a fault, runs of tabs far past the page's
// edge included.
#include "FuzzSupport.h"
#include "devices/PrinterTextDevice.h"
#include "text/IoFailure.h"

#include <QPrinter>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::application();
    fuzz::Input input(data, size);
    const std::uint8_t options = input.byte();
    const int tabs = (input.byte() << 8 | input.byte()) * 16;
    const QByteArray bytes = input.rest();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fuzz::scratchPath(QStringLiteral("print.pdf")));
    QFont font(QStringLiteral("IPAPGothic"));
    // The size dialog's range.
    font.setPointSize(1 + (options & 0x7F) % 75);
    PrinterTextDevice device(printer);
    device.rewrite();
    device.setFont(font, Qt::black);
    device.setEncoding(options & 0x80 ? TextEncoding::utf8 : TextEncoding::shiftJis);
    // The lines as the editor hands them over, the first after a run of tabs.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        device.writeLine(i == 0 ? QByteArray(tabs, '\t') + lines[i] : lines[i]);
    device.close();
    return 0;
}
