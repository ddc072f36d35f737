/*
 * Converts between EUC-JP bytes and QString using one iconv converter per direction and thread,
 * one sequence or one UTF-16 unit at a time. toUnicode sizes each sequence by its lead byte and
 * checks its trail bytes, then copies ASCII directly. Any sequence that does not become exactly
 * one UTF-16 unit, or that decodes to a reserved code, is kept as raw-byte characters. fromUnicode
 * turns raw-byte characters back into their bytes and keeps iconv's output only when toUnicode
 * reads the same character back. wholeCharactersLength follows the same walk to find where an
 * incomplete final sequence starts.
 */
#include "text/EucJpText.h"

#include "text/IconvConverter.h"
#include "text/RawByte.h"

#include <algorithm>
#include <cerrno>

namespace eucjp {
namespace {

IconvConverter& decoder()
{
    // Each thread gets its own converter, reset before every single-sequence run.
    static thread_local IconvConverter c("UTF-16LE", "EUC-JP");
    return c;
}

IconvConverter& encoder()
{
    static thread_local IconvConverter c("EUC-JP", "UTF-16LE");
    return c;
}

bool isTrail(unsigned char byte)
{
    return byte >= 0xA1 && byte <= 0xFE;
}

// The length of the well-formed sequence at bytes, 0 where none starts.
qsizetype wellFormedLength(const unsigned char* bytes, qsizetype available)
{
    const int length = sequenceLength(bytes[0]);
    if (length == 0 || length > available)
        return 0;
    // A 0x8E sequence holds half-width katakana, so its second byte must be in A1..DF rather than
    // A1..FE.
    if (length == 2 && bytes[0] == 0x8E)
        return bytes[1] >= 0xA1 && bytes[1] <= 0xDF ? 2 : 0;
    for (int k = 1; k < length; ++k) {
        if (!isTrail(bytes[k]))
            return 0;
    }
    return length;
}

} // namespace

int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead == 0x8E)
        return 2;
    if (lead == 0x8F)
        return 3;
    return isTrail(lead) ? 2 : 0;
}

QString toUnicode(QByteArrayView view)
{
    QString result;
    result.reserve(view.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    IconvConverter& conv = decoder();
    qsizetype i = 0;
    while (i < view.size()) {
        const qsizetype length = wellFormedLength(bytes + i, view.size() - i);
        if (length == 1) {
            result.append(QChar(char16_t(bytes[i])));
            ++i;
            continue;
        }
        char16_t buffer[2];
        const char* in = reinterpret_cast<const char*>(bytes + i);
        size_t inLeft = size_t(length);
        char* out = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        conv.reset();
        // The buffer holds two UTF-16 units. Requiring one unit left free means exactly one unit
        // was written and all input was used, so a result needing two units also falls back to raw
        // bytes.
        const bool converted = length > 0 && conv.run(in, inLeft, out, outLeft) != size_t(-1) &&
                               inLeft == 0 && outLeft == sizeof(char16_t);
        // A code with no character, or one the program reserves, is kept as the bytes it was.
        if (!converted || rawbyte::isReserved(buffer[0])) {
            // When no valid sequence starts here, only one byte becomes raw. For example, A4 41
            // gives a raw A4 and then 'A' as ASCII.
            const qsizetype rawCount = length > 0 ? length : 1;
            for (qsizetype k = 0; k < rawCount; ++k)
                result.append(rawbyte::fromByte(bytes[i + k]));
            i += rawCount;
            continue;
        }
        result.append(QChar(buffer[0]));
        i += length;
    }
    return result;
}

std::optional<QByteArray> fromUnicode(const QString& text)
{
    QByteArray result;
    result.reserve(text.size() * 2);
    IconvConverter& conv = encoder();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // ASCII is written as the byte itself, without iconv.
        if (u < 0x80) {
            result.append(char(u));
            continue;
        }
        if (rawbyte::isRawByte(text.at(i))) {
            result.append(rawbyte::toByte(text.at(i)));
            continue;
        }
        char buffer[8];
        const char* in = reinterpret_cast<const char*>(text.constData() + i);
        size_t inLeft = sizeof(char16_t);
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        conv.reset();
        if (conv.run(in, inLeft, out, outLeft) == size_t(-1))
            return std::nullopt;
        // The bytes written are the buffer size minus the space iconv left.
        const QByteArray written(buffer, qsizetype(sizeof buffer - outLeft));
        // glibc writes some characters in a form it then reads as another: only a form that
        // comes back as the same character is the user's character.
        if (toUnicode(written) != QString(QChar(u)))
            return std::nullopt;
        result.append(written);
    }
    return result;
}

qsizetype wholeCharactersLength(QByteArrayView view)
{
    // The same walk as toUnicode's: only a sequence that could still be completed by later bytes
    // is held back.
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    qsizetype i = 0;
    while (i < view.size()) {
        const qsizetype available = view.size() - i;
        const int length = sequenceLength(bytes[i]);
        // A trailing A4 on its own is held back, because the loop checks nothing, and so is 8F A1.
        // Something like 8F 41 is not held back: it advances by one byte, as toUnicode does.
        if (length > available) {
            bool couldGoOn = true;
            for (qsizetype k = 1; k < available; ++k)
                couldGoOn = couldGoOn && isTrail(bytes[i + k]);
            if (couldGoOn)
                return i;
        }
        // Invalid bytes still advance by one, so the walk always finishes.
        i += std::max<qsizetype>(1, wellFormedLength(bytes + i, available));
    }
    return view.size();
}

} // namespace eucjp
