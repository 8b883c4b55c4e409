/*
 * Builds the requests sent to a board and checks the replies. CRC requests start with the address
 * and function code, carry big-endian fields, and end with appendCrc's CRC-16/MODBUS, low byte
 * first. crcFrameChecks recomputes that check over all bytes but the last two. Frame55 frames and
 * address replies end with a sum8 byte instead.
 */
#include "core/link/frames.h"

#include <algorithm>

#include "core/checks/crc16.h"

namespace lumio {
namespace {

Bytes crcFrameHead(std::uint8_t address, std::uint8_t code) {
    Bytes frame;
    frame.push_back(static_cast<char>(address));
    frame.push_back(static_cast<char>(code));
    return frame;
}

// n is one byte, so data past 255 bytes is dropped from the end: 300 bytes send the first 255.
ByteView cut255(ByteView data) { return data.substr(0, std::min<size_t>(data.size(), 255)); }

}  // namespace

// The identification must be exactly 13 characters from 0x20 to 0x7E. A wrong size or a control
// character makes attentionPreamble use the default.
bool isValidPreambleIdentification(std::string_view text) {
    return text.size() == kPreambleIdentificationSize &&
           std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

Bytes attentionPreamble(std::string_view identification) {
    // The explicit length of 6 is needed because the literal holds zero bytes, which would
    // otherwise end the copy at the second byte.
    Bytes preamble("\xFF\x00\xFF\x00\xAA\x55", 6);
    preamble += isValidPreambleIdentification(identification) ? identification : kDefaultPreambleIdentification;
    // The closing zero brings the size to 6 + 13 + 1 = 20, which is kPreambleSize.
    preamble.push_back('\0');
    return preamble;
}

void appendCrc(Bytes& frame) { appendU16LowFirst(frame, Crc16Modbus(frame)); }

bool crcFrameChecks(ByteView frame) {
    // Under 3 bytes there is no room for at least one byte plus the two check bytes.
    if (frame.size() < 3) return false;
    return readU16LowFirst(frame, frame.size() - 2) == Crc16Modbus(frame.substr(0, frame.size() - 2));
}

Bytes readProgramRequest(std::uint8_t address, std::uint16_t p) {
    Bytes frame = crcFrameHead(address, kReadProgramCode);
    appendU16BigEndian(frame, p);
    appendU16BigEndian(frame, 0);
    appendCrc(frame);
    return frame;
}

Bytes readRequest(std::uint8_t address, std::uint16_t registerNumber, std::uint16_t param) {
    Bytes frame = crcFrameHead(address, kReadCode);
    appendU16BigEndian(frame, registerNumber);
    appendU16BigEndian(frame, param);
    appendCrc(frame);
    return frame;
}

Bytes blockRequest(std::uint8_t address, std::uint16_t index, std::uint16_t total, ByteView data) {
    const ByteView body = cut255(data);
    Bytes frame = crcFrameHead(address, kBlockCode);
    // 9 is the overhead: address, code, index (2), total (2), n and the CRC (2).
    frame.reserve(body.size() + 9);
    appendU16BigEndian(frame, index);
    appendU16BigEndian(frame, total);
    frame.push_back(static_cast<char>(body.size()));
    frame += body;
    appendCrc(frame);
    return frame;
}

Bytes writeRequest(std::uint8_t address, std::uint16_t registerNumber, ByteView data) {
    const ByteView body = cut255(data);
    Bytes frame = crcFrameHead(address, kWriteCode);
    appendU16BigEndian(frame, registerNumber);
    // The length goes out twice: as a 16-bit field and again as the one-byte n.
    appendU16BigEndian(frame, static_cast<std::uint16_t>(body.size()));
    frame.push_back(static_cast<char>(body.size()));
    frame += body;
    appendCrc(frame);
    return frame;
}

std::uint8_t sum8(ByteView bytes) {
    unsigned sum = 0;
    for (char c : bytes) sum += static_cast<std::uint8_t>(c);
    // Only the low byte counts: 0xFF + 0x02 = 0x101 gives 0x01.
    return static_cast<std::uint8_t>(sum & 0xFF);
}

bool isAddressReply(ByteView frame) {
    return frame.size() == kFrame55Size && byteAt(frame, 0) == kAddressReplyMarker &&
           sum8(frame.substr(0, kFrame55Size - 1)) == byteAt(frame, kFrame55Size - 1);
}

Bytes frame55(std::uint8_t target, std::uint8_t code, std::uint32_t value) {
    Bytes frame;
    frame.push_back(static_cast<char>(kFrame55Marker));
    frame.push_back(static_cast<char>(target));
    frame.push_back(static_cast<char>(code));
    appendU32BigEndian(frame, value);
    // The check byte covers the seven bytes before it, so the frame is 8 bytes long.
    frame.push_back(static_cast<char>(sum8(frame)));
    return frame;
}

ByteView CrcReply::data() const {
    // The data is cut at the frame's end: n = 10 in an 8-byte frame yields 5 bytes.
    if (frame.size() <= 3) return {};
    return frame.substr(3, std::min<size_t>(length(), frame.size() - 3));
}

}  // namespace lumio
