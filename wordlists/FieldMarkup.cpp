/*
 * Reduces an HTML field to what it shows, in a fixed order. Sound marks are collected from the
 * original and cut, breaking tags become spaces, and style and script blocks go with their
 * content. Every other tag then goes, references are decoded and spacing is simplified. Decoding
 * comes last, so a field holding &lt;b&gt; shows <b> instead of losing it as a tag.
 */
#include "wordlists/FieldMarkup.h"

#include <QHash>
#include <QRegularExpression>

namespace wordlists {

namespace {

// The named references such fields hold in practice; an unknown name stays as it was written,
// which shows the learner what the file says rather than guessing.
const QHash<QString, QString>& namedReferences()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("nbsp"), QStringLiteral(" ")},   {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},     {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},  {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("ensp"), QStringLiteral(" ")},   {QStringLiteral("emsp"), QStringLiteral(" ")},
        {QStringLiteral("thinsp"), QStringLiteral(" ")}, {QStringLiteral("ndash"), QStringLiteral("–")},
        {QStringLiteral("mdash"), QStringLiteral("—")},  {QStringLiteral("hellip"), QStringLiteral("…")},
        {QStringLiteral("lsquo"), QStringLiteral("‘")},  {QStringLiteral("rsquo"), QStringLiteral("’")},
        {QStringLiteral("ldquo"), QStringLiteral("“")},  {QStringLiteral("rdquo"), QStringLiteral("”")},
        {QStringLiteral("middot"), QStringLiteral("·")}, {QStringLiteral("times"), QStringLiteral("×")},
        {QStringLiteral("eacute"), QStringLiteral("é")}, {QStringLiteral("egrave"), QStringLiteral("è")},
        {QStringLiteral("aacute"), QStringLiteral("á")}, {QStringLiteral("agrave"), QStringLiteral("à")},
        {QStringLiteral("uuml"), QStringLiteral("ü")},   {QStringLiteral("ouml"), QStringLiteral("ö")},
        {QStringLiteral("auml"), QStringLiteral("ä")},   {QStringLiteral("ccedil"), QStringLiteral("ç")},
    };
    return names;
}

QString decodedReference(const QString& body)
{
    if (body.startsWith(u'#')) {
        bool ok = false;
        // #65 and #x41 both give code 65; past seven decimal or six hex digits, the pattern in
        // decodedReferences does not match at all.
        const uint code = (body.size() > 1 && (body[1] == u'x' || body[1] == u'X'))
                              ? body.mid(2).toUInt(&ok, 16)
                              : body.mid(1).toUInt(&ok, 10);
        // A reference to no character (a surrogate, beyond U+10FFFF, NUL) is no text.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString();
        const char32_t c = code;
        // fromUcs4 writes a code above U+FFFF as a surrogate pair.
        return QString::fromUcs4(&c, 1);
    }
    const auto found = namedReferences().constFind(body);
    // An unknown name is written back with its & and ;, so the text reads as before.
    return found == namedReferences().constEnd() ? QLatin1Char('&') + body + QLatin1Char(';')
                                                  : *found;
}

QString decodedReferences(const QString& text)
{
    // The output is never rescanned, so &amp;lt; decodes once, to &lt;.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z]{2,8});"));
    QString out;
    qsizetype from = 0;
    for (auto m = reference.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += decodedReference(match.captured(1));
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace

PlainField plainFieldText(const QString& html)
{
    PlainField plain;
    // A name runs to the first ], so a file name cannot hold one.
    static const QRegularExpression sound(QStringLiteral("\\[sound:([^\\]]*)\\]"));
    QString text = html;
    for (auto m = sound.globalMatch(html); m.hasNext();)
        plain.sounds << m.next().captured(1);
    text.remove(sound);
    // A line break or the edge of a block parts two words the learner saw on two lines.
    static const QRegularExpression breaking(
        QStringLiteral("<\\s*/?\\s*(br|div|p|li|tr|h[1-6])\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    // Replacing before the general tag removal keeps cat<br>dog from becoming catdog.
    text.replace(breaking, QStringLiteral(" "));
    // The backreference needs the same name to close, and the lazy match stops at the first
    // closing tag. If the general removal ran first, the tags would go but the CSS or script text
    // would stay.
    static const QRegularExpression hidden(
        QStringLiteral("<\\s*(style|script)\\b[^>]*>.*?<\\s*/\\s*\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    text.remove(hidden);
    // A < with no > after it is left in the text.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.remove(tag);
    text = decodedReferences(text);
    // simplified trims the text and turns each run of spaces, including those the removals left,
    // into one.
    plain.text = text.simplified();
    return plain;
}

bool looksLikeHtml(const QString& field)
{
    static const QRegularExpression markup(
        QStringLiteral("<\\s*/?\\s*(b|i|u|br|div|span|p|font|sub|sup|img|a)\\b[^>]*>|&(nbsp|amp|lt|gt|quot|#[0-9]+);"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the listed tags and references count: "a < b" and "Tom & Jerry" do not.
    return markup.match(field).hasMatch();
}

} // namespace wordlists
