/*
 * Converts statements to and from their byte records and gives param3 and colour access. Writing,
 * reading and rewrittenRecordLength apply the same limits, so the length a record is written back
 * at can be known from its bytes alone.
 */
#include "core/model/statement.h"

#include <algorithm>
#include <cstring>

namespace lumio {

ByteView Statement::param3() const {
    // N can be as large as 255, but only 252 bytes follow the param3 offset, so the view is
    // clamped to the data area.
    size_t length = std::min<size_t>(param3Length(), kDataSize - kParam3Offset);
    return ByteView(reinterpret_cast<const char*>(data.data()) + kParam3Offset, length);
}

bool Statement::setParam3(ByteView bytes) {
    if (bytes.size() > kMaxParam3) return false;
    // The whole tail is zeroed first, so bytes from a longer earlier param3 do not linger after
    // the new N.
    std::fill(data.begin() + kParam3Offset, data.end(), 0);
    std::copy(bytes.begin(), bytes.end(), data.begin() + kParam3Offset);
    data[3] = static_cast<std::uint8_t>(bytes.size());
    return true;
}

std::uint32_t colourForCode(std::uint8_t colourCode) {
    // Only the exact codes 1, 2 and 4 give a colour. Any other value of the low 4 bits, including
    // combinations such as 3, gives black.
    switch (colourCode & 0x0F) {
    case 1: return 0x0000FF;
    case 2: return 0x00FF00;
    case 4: return 0xFF0000;
    default: return 0x000000;
    }
}

std::uint32_t Statement::colour() const { return colourForCode(colourCode); }

namespace {
// The data area runs to offset N + 7 and is capped at 250. With N at 243 it fills the record,
// leaving no room for a comment.
size_t dataEnd(const Statement& statement) { return std::min<size_t>(statement.param3Length() + 7u, kMaxRecordLength); }
}  // namespace

size_t recordLength(const Statement& statement) {
    size_t commentBytes = std::min(statement.comment.size(), kMaxRecordComment);
    // With N = 10 and a 100-byte comment this gives 17 + 63 = 80.
    return std::min(dataEnd(statement) + commentBytes, kMaxRecordLength);
}

void appendStatementRecord(Bytes& out, const Statement& statement) {
    const size_t end = dataEnd(statement);
    const size_t length = recordLength(statement);
    const std::uint8_t depth = std::min(statement.depth, kMaxDepth);
    out.push_back(static_cast<char>(length));
    // The flags byte holds action in bit 7, OR in bit 6 and depth in the low bits, with depth
    // capped at 15 so it cannot spill into the flags.
    out.push_back(static_cast<char>((statement.isAction ? 0x80 : 0) | (statement.orWithPrevious ? 0x40 : 0) | depth));
    out.push_back(static_cast<char>(statement.colourCode));
    for (size_t offset = 3; offset < end; ++offset) out.push_back(static_cast<char>(statement.data[offset - 3]));
    // Only length - end comment bytes are written, which truncates the comment to what
    // recordLength allowed.
    out.append(statement.comment, 0, length - end);
}

Bytes statementRecord(const Statement& statement) {
    Bytes out;
    appendStatementRecord(out, statement);
    return out;
}

Statement readStatementRecord(ByteView record) {
    Statement statement;
    if (record.empty()) return statement;
    // R is capped at the bytes actually present, so a record claiming more than it has is read
    // only as far as it goes.
    const size_t length = std::min<size_t>(byteAt(record, 0), record.size());
    if (length > 1) {
        const std::uint8_t flags = byteAt(record, 1);
        statement.isAction = (flags >> 7) & 1;
        statement.orWithPrevious = (flags >> 6) & 1;
        statement.depth = flags & 0x0F;
    }
    if (length > 2) statement.colourCode = byteAt(record, 2) & 0x0F;
    // Offsets 3 on are the data area (kind, param1, param2, N, then N bytes of param3) up to offset
    // N + 7, the comment from there to the record's end; both stop at the record's end.
    const size_t commentFrom = length > 6 ? size_t{byteAt(record, 6)} + 7 : 7;
    const size_t dataEnd = std::min(length, commentFrom);
    if (dataEnd > 3) std::memcpy(statement.data.data(), record.data() + 3, dataEnd - 3);
    if (length > commentFrom) statement.comment.assign(record.data() + commentFrom, length - commentFrom);
    return statement;
}

size_t rewrittenRecordLength(ByteView record) {
    // An empty record reads as a default statement, whose record is 7 bytes.
    if (record.empty()) return std::min<size_t>(7, kMaxRecordLength);
    // As readStatementRecord reads it: N at offset 6 when the record reaches it, the comment from
    // offset N + 7 to the record's end.
    const size_t length = std::min<size_t>(byteAt(record, 0), record.size());
    const size_t parameterLength = length > 6 ? byteAt(record, 6) : 0;
    const size_t commentFrom = parameterLength + 7;
    const size_t comment = length > commentFrom ? length - commentFrom : 0;
    // A record with R = 100 and N = 10 holds an 83-byte comment, which is rewritten as 17 + 63 =
    // 80 bytes.
    return std::min(std::min<size_t>(parameterLength + 7, kMaxRecordLength) + std::min(comment, kMaxRecordComment),
                    kMaxRecordLength);
}

}  // namespace lumio
