#include "text/SjisText.h"

#include "text/IconvConverter.h"

#include <QHash>

#include <array>
#include <cerrno>
#include <cstdint>

namespace sjis {
namespace {

// glibc's CP932 table, not Qt's Shift_JIS codec: the latter swaps the control bytes 0x1A, 0x1C
// and 0x7F and writes unmappable characters as FC FC, silently changing the user's words.
IconvConverter& decoder()
{
    static thread_local IconvConverter c("UTF-16LE", "CP932");
    return c;
}

IconvConverter& encoder()
{
    static thread_local IconvConverter c("CP932", "UTF-16LE");
    return c;
}

} // namespace

QString toUnicode(const QByteArray& bytes)
{
    QString result;
    result.reserve(bytes.size());
    IconvConverter& conv = decoder();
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
    IconvConverter& conv = encoder();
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

namespace {

// What each code is to the converter, learnt from the converter itself once, so the reading
// below splits bytes into characters exactly as toUnicode does. Single bytes are entries
// 0..255, pairs lead * 256 + trail (every lead byte is above 0x80, so the two never meet).
class CodeTable
{
public:
    enum Kind : std::uint8_t {
        invalid = 0,
        // Read as one character that fromUnicode writes back the same.
        exact = 1,
        // Read as one character that fromUnicode writes in another form, or not at all.
        rewritten = 2,
    };
    // A byte that begins a two-byte character with some trail byte.
    bool isLead(unsigned char byte) const { return leads[byte]; }
    Kind pair(unsigned char lead, unsigned char trail) const
    {
        return Kind(kinds[lead * 256u + trail]);
    }
    Kind single(unsigned char byte) const { return Kind(kinds[byte]); }

    static const CodeTable& instance()
    {
        static const CodeTable table;
        return table;
    }

private:
    CodeTable()
    {
        kinds.fill(invalid);
        leads.fill(false);
        for (unsigned byte = 0; byte < 0x80; ++byte)
            kinds[byte] = exact;
        for (unsigned byte = 0x80; byte < 0x100; ++byte)
            kinds[byte] = learn(QByteArray(1, char(byte)));
        // No code page 932 trail byte lies below 0x40.
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            for (unsigned trail = 0x40; trail < 0x100; ++trail) {
                const char bytes[] = {char(lead), char(trail)};
                const Kind kind = learn(QByteArray(bytes, 2));
                kinds[lead * 256 + trail] = kind;
                if (kind != invalid)
                    leads[lead] = true;
            }
        }
    }

    static Kind learn(const QByteArray& bytes)
    {
        const QString text = toUnicode(bytes);
        if (text.size() != 1 || rawbyte::isRawByte(text.at(0)))
            return invalid;
        return fromUnicode(text) == bytes ? exact : rewritten;
    }

    std::array<std::uint8_t, 65536> kinds;
    std::array<bool, 256> leads;
};

} // namespace

void findRewrittenCodes(QByteArrayView view,
                        const std::function<void(qsizetype index, quint16 code)>& found)
{
    const CodeTable& table = CodeTable::instance();
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    const qsizetype size = view.size();
    qsizetype index = 0;
    for (qsizetype i = 0; i < size; ++index) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 < size) {
            const CodeTable::Kind kind = table.pair(byte, bytes[i + 1]);
            if (kind != CodeTable::invalid) {
                if (kind == CodeTable::rewritten)
                    found(index, quint16(byte * 256 + bytes[i + 1]));
                i += 2;
                continue;
            }
        }
        if (table.single(byte) == CodeTable::rewritten)
            found(index, byte);
        ++i;
    }
}

QByteArray codeBytes(quint16 code)
{
    if (code < 0x100)
        return QByteArray(1, char(code));
    const char bytes[] = {char(code >> 8), char(code & 0xFF)};
    return QByteArray(bytes, 2);
}

QByteArray oneCodePerCharacter(const QByteArray& bytes)
{
    // Learnt once: the form each rewritten code is written back in.
    static const QHash<quint16, QByteArray> forms = [] {
        QHash<quint16, QByteArray> table;
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            for (unsigned trail = 0x40; trail < 0x100; ++trail) {
                if (CodeTable::instance().pair(lead, trail) != CodeTable::rewritten)
                    continue;
                const quint16 code = quint16(lead * 256 + trail);
                const auto written = fromUnicode(toUnicode(codeBytes(code)));
                if (written && !written->isEmpty())
                    table.insert(code, *written);
            }
        }
        return table;
    }();
    QByteArray result;
    qsizetype done = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = characterLength(bytes, i);
        if (length == 2) {
            const auto found = forms.constFind(quint16(data[i] * 256 + data[i + 1]));
            if (found != forms.constEnd()) {
                result.append(QByteArrayView(bytes).sliced(done, i - done));
                result.append(*found);
                done = i + 2;
            }
        }
        i += length;
    }
    if (done == 0)
        return bytes;
    result.append(QByteArrayView(bytes).sliced(done));
    return result;
}

qsizetype wholeCharactersLength(QByteArrayView view)
{
    const CodeTable& table = CodeTable::instance();
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    const qsizetype size = view.size();
    qsizetype i = 0;
    while (i < size) {
        if (bytes[i] >= 0x80 && i + 1 < size &&
            table.pair(bytes[i], bytes[i + 1]) != CodeTable::invalid) {
            i += 2;
            continue;
        }
        if (i + 1 == size && table.isLead(bytes[i]))
            return i;
        ++i;
    }
    return size;
}

qsizetype characterLength(QByteArrayView view, qsizetype at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    if (bytes[at] >= 0x80 && at + 1 < view.size() &&
        CodeTable::instance().pair(bytes[at], bytes[at + 1]) != CodeTable::invalid)
        return 2;
    return 1;
}

} // namespace sjis
