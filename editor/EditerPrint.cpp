#include "editor/Editer.h"

#include "devices/PrinterTextDevice.h"
#include "text/IoFailure.h"
#include "text/MemoText.h"
#include "text/TextCodec.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The printout is laid out from the bytes the editor would write, in the text's encoding. A
// character that encoding lacks can only have been typed or pasted; it prints as "?" rather than
// costing the whole line.
QByteArray printableBytes(const QString& line, TextEncoding encoding)
{
    if (const auto bytes = textcodec::fromUnicode(line, encoding))
        return *bytes;
    QByteArray result;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const auto bytes = textcodec::fromUnicode(line.mid(i, length), encoding);
        result += bytes ? *bytes : QByteArray("?");
        i += length - 1;
    }
    return result;
}

// Qt's dialog offers CUPS's server-side page ranges even when told to offer none, and it puts
// them back whenever it is shown. The command always prints the whole text, so the range group
// is hidden again after each showing has set it up.
class WholeTextOnly : public QObject
{
public:
    explicit WholeTextOnly(QPrintDialog& dialog) : QObject(&dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* range = watched->findChild<QWidget*>(QStringLiteral("gbPrintRange")))
                range->hide();
        return false;
    }
};

} // namespace

void TFormEdit::Print1Click(QObject*)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw Failure(QStringLiteral("デフォルト プリンタが存在しません"));

    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog PrintDialog1(&printer, this);
    PrintDialog1.setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1.setOptions(QAbstractPrintDialog::PrintShowPageSize |
                            QAbstractPrintDialog::PrintCollateCopies);
    new WholeTextOnly(PrintDialog1);
    if (PrintDialog1.exec() != QDialog::Accepted)
        return;
    printer.setPrintRange(QPrinter::AllPages);

    PrinterTextDevice device(printer);
    device.rewrite();
    device.setFont(Memo1->font(), Memo1->palette().color(QPalette::Text));
    // The printer device lays out Shift-JIS or UTF-8; text of every other encoding is printed
    // through UTF-8, which holds all its characters and its raw bytes alike.
    const TextEncoding printed =
        textFormat.encoding == TextEncoding::shiftJis ? TextEncoding::shiftJis : TextEncoding::utf8;
    device.setEncoding(printed);
    // The lines as the file has them: a long line shown in pieces prints as the one line it is.
    for (QString line : memotext::fileLines(*Memo1->document())) {
        // A no-break space prints as the space it looks like.
        line.replace(QChar::Nbsp, QLatin1Char(' '));
        device.writeLine(printableBytes(line, printed));
    }
    device.close();
}
