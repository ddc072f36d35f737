#pragma once

#include <QString>

// The program file's name without its folder, cut at its first ".", every character after the
// first lower-cased: "/usr/bin/Lexiwren.bin" gives "Lexiwren".
QString titleFromProgramPath(const QString& programPath);

// The title of the running program; captions the failure box and the retry question.
QString applicationTitle();
