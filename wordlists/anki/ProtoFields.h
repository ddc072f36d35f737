// The few protocol buffer messages of an Anki package (its meta, media list and the configs of
// note types and templates) are read field by field: each is a handful of known fields, and a
// byte string that breaks the wire format ends the reading where it breaks.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>

namespace anki::proto {

struct Field
{
    std::uint32_t number = 0;
    // Wire type 0 (varint) fills value; wire type 2 (length-delimited) fills bytes.
    std::uint64_t value = 0;
    QByteArray bytes;
    bool delimited = false;
};

// Calls visit for every top-level field of the message in order. False when the bytes break the
// wire format (what came before was still visited).
bool forEachField(const QByteArray& message, const std::function<void(const Field&)>& visit);

} // namespace anki::proto
