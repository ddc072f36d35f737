#include "runtime/SjisText.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace sjis {
namespace {

// glibc's CP932 table, not Qt's Shift_JIS codec: the latter swaps the control bytes 0x1A, 0x1C
// and 0x7F and writes unmappable characters as FC FC, silently changing the user's words.
class Converter
{
public:
    Converter(const char* to, const char* from) : handle(iconv_open(to, from))
    {
        if (handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv: code page 932 is not available");
    }
    ~Converter() { iconv_close(handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as possible; returns the number of input bytes left unconverted.
    size_t run(const char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        return iconv(handle, const_cast<char**>(&in), &inLeft, &out, &outLeft);
    }
    void reset() { iconv(handle, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t handle;
};

Converter& decoder()
{
    static thread_local Converter c("UTF-16LE", "CP932");
    return c;
}

Converter& encoder()
{
    static thread_local Converter c("CP932", "UTF-16LE");
    return c;
}

} // namespace

QString toUnicode(const QByteArray& bytes)
{
    QString result;
    result.reserve(bytes.size());
    Converter& conv = decoder();
    conv.reset();
    const char* in = bytes.constData();
    size_t inLeft = static_cast<size_t>(bytes.size());
    char16_t buffer[4096];
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t rc = conv.run(in, inLeft, out, outLeft);
        const auto produced = static_cast<qsizetype>((sizeof buffer - outLeft) / sizeof(char16_t));
        result.append(reinterpret_cast<const QChar*>(buffer), produced);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or truncated sequence: keep its first byte visibly and go on after it.
            result.append(QChar(char16_t(rawByteBase + static_cast<unsigned char>(*in))));
            ++in;
            --inLeft;
            conv.reset();
        }
    }
    return result;
}

std::optional<QByteArray> fromUnicode(const QString& text)
{
    QByteArray result;
    result.reserve(text.size() * 2);
    Converter& conv = encoder();
    conv.reset();
    const QChar* chars = text.constData();
    qsizetype pos = 0;
    char buffer[8192];
    // Code page 932 keeps ASCII as it is, so only the other characters need the converter.
    const auto isDirect = [](char16_t u) {
        return u < 0x80 || (u >= rawByteBase && u <= rawByteBase + 0xFF);
    };
    while (pos < text.size()) {
        // Raw bytes kept from decoding go back as they were.
        const char16_t u = chars[pos].unicode();
        if (isDirect(u)) {
            result.append(char(u < 0x80 ? u : u - rawByteBase));
            ++pos;
            continue;
        }
        qsizetype runEnd = pos;
        while (runEnd < text.size() && !isDirect(chars[runEnd].unicode()))
            ++runEnd;
        const char* in = reinterpret_cast<const char*>(chars + pos);
        size_t inLeft = static_cast<size_t>(runEnd - pos) * sizeof(char16_t);
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = conv.run(in, inLeft, out, outLeft);
            result.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return std::nullopt;
        }
        pos = runEnd;
    }
    return result;
}

QByteArray fromUtf8Literal(const char* utf8)
{
    const auto bytes = fromUnicode(QString::fromUtf8(utf8));
    if (!bytes)
        throw std::logic_error("program text outside code page 932");
    return *bytes;
}

} // namespace sjis
