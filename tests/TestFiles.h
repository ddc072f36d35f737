// The files the drill tests lay out and read back, byte for byte: what the program wrote is
// compared as it lies on disk, never through the program's own reader.
#pragma once

#include "text/SjisText.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

namespace testfiles {

// A file that is not there reads as "(missing)", so a comparison that fails on it says why.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A fixture that cannot be laid out ends the run: every check after it would be meaningless.
inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A word list as learners keep them: Shift-JIS, English line then Japanese line, CR LF.
inline QByteArray shiftJisList(const QList<QPair<const char*, const char*>>& pairs)
{
    QByteArray bytes;
    for (const auto& [english, japanese] : pairs)
        bytes += sjis::fromUtf8Literal(english) + "\r\n" + sjis::fromUtf8Literal(japanese) + "\r\n";
    return bytes;
}

} // namespace testfiles
