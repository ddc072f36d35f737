/*
 * Adds an encoding row and a line end row to Qt's file dialog, filled from encodingChoices and
 * lineEndChoices in their order, so item i of each combo box stands for entry i of its table.
 * preset turns a TextFormat into the two indices, and chosen turns the indices back into a
 * TextFormat, taking the encoding and byte-order mark from one table and the line end from the
 * other. textFormatName builds the user's label from the same texts.
 */
#include "editor/SaveFormatChoice.h"

#include "text/TextCodec.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

namespace {

// The encoding choices in the order they are offered.
const TextFormat encodingChoices[] = {
    {TextEncoding::shiftJis, false, LineEnd::carriageReturn},
    {TextEncoding::utf8, false, LineEnd::carriageReturn},
    {TextEncoding::utf8, true, LineEnd::carriageReturn},
    {TextEncoding::eucJp, false, LineEnd::carriageReturn},
    // UTF-16 is told only by its mark, so it is always written with one.
    {TextEncoding::utf16le, true, LineEnd::carriageReturn},
    {TextEncoding::utf16be, true, LineEnd::carriageReturn},
};

QString encodingText(const TextFormat& format)
{
    QString text = textcodec::encodingName(format.encoding);
    // Only UTF-8 names its mark: both UTF-16 entries always carry one.
    if (format.encoding == TextEncoding::utf8 && format.byteOrderMark)
        text += QStringLiteral(" (BOM 付き)");
    return text;
}

// The line end choices in the order they are offered.
const LineEnd lineEndChoices[] = {LineEnd::carriageReturn, LineEnd::lineFeed,
                                  LineEnd::loneCarriageReturn};

QString lineEndText(LineEnd end)
{
    switch (end) {
    case LineEnd::lineFeed:
        return QStringLiteral("LF");
    case LineEnd::loneCarriageReturn:
        return QStringLiteral("CR");
    case LineEnd::carriageReturn:
        break;
    }
    // LineEnd::carriageReturn stands for the CR LF pair; a lone CR is loneCarriageReturn.
    return QStringLiteral("CR LF");
}

QComboBox* addRow(QFileDialog& dialog, const QString& caption, const char* name)
{
    auto* box = new QComboBox(&dialog);
    box->setObjectName(QLatin1String(name));
    auto* label = new QLabel(caption, &dialog);
    label->setBuddy(box);
    // Qt's own dialog lays itself out in a grid: a new row below the file type lines up with it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    }
    return box;
}

} // namespace

SaveFormatChoice::SaveFormatChoice(QFileDialog& dialog) : QObject(&dialog)
{
    encoding = addRow(dialog, QStringLiteral("文字コード(&E):"), "encodingCombo");
    for (const TextFormat& choice : encodingChoices)
        encoding->addItem(encodingText(choice));
    lineEnd = addRow(dialog, QStringLiteral("改行(&L):"), "lineEndCombo");
    lineEnd->addItem(QStringLiteral("CR LF (Windows)"));
    lineEnd->addItem(QStringLiteral("LF (Linux)"));
    lineEnd->addItem(QStringLiteral("CR (古い Mac)"));
}

void SaveFormatChoice::preset(const TextFormat& format)
{
    // Index 0 (Shift-JIS) is kept when no entry matches; UTF-16LE without a mark matches none and
    // comes out as Shift-JIS.
    int index = 0;
    for (int i = 0; i < int(std::size(encodingChoices)); ++i) {
        if (encodingChoices[i].encoding == format.encoding &&
            encodingChoices[i].byteOrderMark == format.byteOrderMark)
            index = i;
    }
    encoding->setCurrentIndex(index);
    const auto* found =
        std::find(std::begin(lineEndChoices), std::end(lineEndChoices), format.lineEnd);
    // std::find gives the end, index 3, for a line end not in the table; % 3 turns that into 0,
    // which is CR LF.
    lineEnd->setCurrentIndex(int(found - std::begin(lineEndChoices)) %
                             int(std::size(lineEndChoices)));
}

TextFormat SaveFormatChoice::chosen() const
{
    // std::max guards against -1 when nothing is selected; the line end copied with the entry is
    // replaced on the next line.
    TextFormat format = encodingChoices[std::max(0, encoding->currentIndex())];
    format.lineEnd =
        lineEndChoices[std::clamp(lineEnd->currentIndex(), 0, int(std::size(lineEndChoices)) - 1)];
    return format;
}

QString textFormatName(const TextFormat& format)
{
    // Joins the two texts with "・", for example "UTF-8 (BOM 付き)・CR LF".
    return encodingText(format) + QStringLiteral("・") + lineEndText(format.lineEnd);
}
