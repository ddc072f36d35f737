// What a learner sees of a field that flash-card programs store as HTML: the text without its
// tags, a line break or a block as one space, character references decoded, and the recordings
// it names ([sound:file.mp3]) taken out and kept apart. Shared by every reader of such files.
#pragma once

#include <QString>
#include <QStringList>

namespace wordlists {

struct PlainField
{
    QString text;
    // The file names of [sound:…] marks, in field order.
    QStringList sounds;
};

PlainField plainFieldText(const QString& html);

// Whether a field plainly holds markup, for files that do not say whether theirs is HTML.
bool looksLikeHtml(const QString& field);

} // namespace wordlists
