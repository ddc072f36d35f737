// Detection and the lossless mapping of every encoding: whatever the bytes, the format found is
// the rule's, the text gives back every byte, Shift-JIS characters with a second code are told
// apart by the code they were read in, and text converted in pieces reads like the whole.
#include "FuzzSupport.h"
#include "text/RawByte.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "text/TextFormat.h"
#include "text/Utf8Text.h"

#include <QStringDecoder>

namespace {

// The rules told another way, as properties of the bytes before the first 0x1A (the evidence):
// a mark decides; a zero byte makes no text; a text found UTF-8, Shift-JIS or EUC-JP reads as such
// with no byte left over; well-formed UTF-8 beyond ASCII is never taken for anything else.
void checkDetection(const QByteArray& bytes, const DetectedFormat& format)
{
    if (bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4))) {
        FUZZ_CHECK(format.unreadable == Unreadable::otherEncoding);
        return;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        FUZZ_CHECK(format.unreadable == Unreadable::none && format.byteOrderMark);
        FUZZ_CHECK(format.encoding ==
                   (bytes.startsWith("\xFE") ? TextEncoding::utf16be : TextEncoding::utf16le));
        return;
    }
    if (bytes.contains('\0')) {
        FUZZ_CHECK(format.unreadable == Unreadable::binary);
        return;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        FUZZ_CHECK(format.encoding == TextEncoding::utf8 && format.byteOrderMark);
        return;
    }
    FUZZ_CHECK(!format.byteOrderMark);
    const qsizetype stop = bytes.indexOf('\x1a');
    const QByteArray evidence = stop < 0 ? bytes : bytes.left(stop);
    if (format.unreadable != Unreadable::none)
        return;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(evidence);
    Q_UNUSED(decoded);
    const bool beyondAscii =
        std::any_of(evidence.begin(), evidence.end(), [](char c) { return uchar(c) >= 0x80; });
    const bool utf8 = !decoder.hasError() && beyondAscii;
    FUZZ_CHECK(utf8 == (format.encoding == TextEncoding::utf8));
    if (format.encoding == TextEncoding::shiftJis || format.encoding == TextEncoding::eucJp) {
        const QString text = textcodec::toUnicode(evidence, format.encoding);
        FUZZ_CHECK(std::none_of(text.begin(), text.end(), rawbyte::isRawByte));
    }
}

void checkLossless(const QByteArray& bytes, TextEncoding encoding)
{
    const QString text = textcodec::toUnicode(bytes, encoding);
    if (encoding != TextEncoding::shiftJis) {
        // These write every character one way only: the text gives back every byte.
        FUZZ_CHECK(textcodec::fromUnicode(text, encoding) == bytes);
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Reserved characters of a file come back as raw bytes, and no half of a pair
            // stands alone.
            FUZZ_CHECK(text[i].unicode() != rawbyte::continuation);
            if (text[i].isHighSurrogate())
                FUZZ_CHECK(i + 1 < text.size() && text[++i].isLowSurrogate());
            else
                FUZZ_CHECK(!text[i].isLowSurrogate());
        }
        return;
    }
    // Shift-JIS: each character written as fromUnicode writes it, except those found to have
    // been read in another code, which go back in that code: together every byte again.
    QList<std::pair<qsizetype, quint16>> codes;
    sjis::findRewrittenCodes(bytes, [&](qsizetype index, quint16 code) {
        codes.append({index, code});
    });
    QByteArray back;
    qsizetype nextCode = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (nextCode < codes.size() && codes[nextCode].first == i) {
            const QByteArray read = sjis::codeBytes(codes[nextCode++].second);
            FUZZ_CHECK(sjis::toUnicode(read) == QString(text[i]));
            back += read;
            continue;
        }
        const auto written = sjis::fromUnicode(QString(text[i]));
        FUZZ_CHECK(written.has_value());
        back += *written;
    }
    FUZZ_CHECK(nextCode == codes.size());
    FUZZ_CHECK(back == bytes);
}

// Cut anywhere and put back together at whole characters, the pieces read like the whole.
void checkPieces(const QByteArray& bytes, TextEncoding encoding, qsizetype cut)
{
    const qsizetype whole = textcodec::wholeCharactersLength(bytes.left(cut), encoding);
    FUZZ_CHECK(whole >= 0 && whole <= cut && cut - whole <= 3);
    FUZZ_CHECK(textcodec::toUnicode(bytes.left(whole), encoding) +
                   textcodec::toUnicode(bytes.mid(whole), encoding) ==
               textcodec::toUnicode(bytes, encoding));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t piece = input.byte();
    const std::uint8_t cut = input.byte();
    const QByteArray bytes = input.rest();

    const DetectedFormat format = detectFormat(bytes);
    checkDetection(bytes, format);
    // Fed in pieces, the detector finds the same.
    TextFormatDetector detector;
    for (qsizetype at = 0; at < bytes.size(); at += 1 + piece % 7)
        detector.feed(QByteArrayView(bytes).sliced(
            at, std::min<qsizetype>(1 + piece % 7, bytes.size() - at)));
    const DetectedFormat inPieces = detector.result();
    FUZZ_CHECK(inPieces.encoding == format.encoding && inPieces.lineEnd == format.lineEnd &&
               inPieces.asciiOnly == format.asciiOnly && inPieces.unreadable == format.unreadable);

    for (const TextEncoding encoding :
         {TextEncoding::shiftJis, TextEncoding::utf8, TextEncoding::eucJp, TextEncoding::utf16le,
          TextEncoding::utf16be}) {
        checkLossless(bytes, encoding);
        checkPieces(bytes, encoding, bytes.isEmpty() ? 0 : cut % (bytes.size() + 1));
    }
    return 0;
}
