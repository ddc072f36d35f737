// A file read in an encoding the user chose, where its bytes could not tell which it is (a short
// EUC-JP list is also clean Shift-JIS; UTF-16 without its mark looks like no text at all).
#pragma once

#include "text/TextFormat.h"

#include <QByteArrayView>

// Whether a chosen encoding still applies to a file: a byte-order mark decides against any other.
bool choiceApplies(const DetectedFormat& detected, TextEncoding chosen);

// The format of the file in the chosen encoding, from its first bytes (a piece long enough to
// hold its first line end) and what detection found: the mark where the file begins with that
// encoding's own, the first line end as the encoding reads it. The file counts as no text only
// where those bytes hold bytes that are no character of the encoding, or zero bytes in a byte
// encoding.
DetectedFormat formatInEncoding(QByteArrayView head, TextEncoding chosen,
                                const DetectedFormat& detected);
