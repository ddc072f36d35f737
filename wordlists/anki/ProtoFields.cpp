/*
 * Walks protocol buffer wire-format bytes. readVarint decodes base-128 integers, and forEachField
 * uses it to read each key, split off the field number and consume the value by wire type. Varints
 * and length-delimited slices go to the visitor; fixed 32- and 64-bit values are stepped over,
 * unkept.
 */
#include "wordlists/anki/ProtoFields.h"

namespace anki::proto {
namespace {

// Seven bits per byte, lowest first, while the high bit is set: bytes 0x96 0x01 give 0x16 | (1 <<
// 7) = 150. Running off the end or a tenth byte still continuing gives false.
bool readVarint(const QByteArray& bytes, qsizetype& at, std::uint64_t& value)
{
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= bytes.size())
            return false;
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        value |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

} // namespace

bool forEachField(const QByteArray& message, const std::function<void(const Field&)>& visit)
{
    qsizetype at = 0;
    while (at < message.size()) {
        std::uint64_t key = 0;
        if (!readVarint(message, at, key))
            return false;
        Field field;
        // The low three bits are the wire type: key 0x12 (18) is field 2 with wire type 2.
        field.number = std::uint32_t(key >> 3);
        switch (key & 7) {
        case 0:
            if (!readVarint(message, at, field.value))
                return false;
            break;
        case 1:
            if (message.size() - at < 8)
                return false;
            at += 8;
            break;
        case 2: {
            std::uint64_t length = 0;
            // The length is checked against the bytes left before slicing, so a claimed length
            // past the end fails instead of reading beyond the message.
            if (!readVarint(message, at, length) || length > std::uint64_t(message.size() - at))
                return false;
            field.bytes = message.sliced(at, qsizetype(length));
            field.delimited = true;
            at += qsizetype(length);
            break;
        }
        case 5:
            if (message.size() - at < 4)
                return false;
            at += 4;
            break;
        // Wire types 3 and 4 (groups), 6 and 7 end the reading as broken.
        default:
            return false;
        }
        visit(field);
    }
    return true;
}

} // namespace anki::proto
