#pragma once
// Helpers for driving a DeviceSession in tests: picking effects of one kind, building board replies.
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/link/device_session.h"
#include "core/link/frames.h"
#include "core/model/program_image.h"
#include "core/text/gbk.h"

namespace lumio {

// Readable failures.
inline void PrintTo(const OperationEnded& ended, std::ostream* out) {
    *out << "{" << linkOperationName(ended.operation) << " " << outcomeName(ended.outcome) << " "
         << endReasonName(ended.reason);
    if (ended.verify) {
        *out << " verdict " << static_cast<int>(ended.verify->result) << " at " << ended.verify->offset << " of "
             << ended.verify->size;
    }
    *out << "}";
}
inline void PrintTo(const Progress& progress, std::ostream* out) {
    *out << "{" << progress.range << ", " << progress.position << "}";
}
inline void PrintTo(const ShowMessage& message, std::ostream* out) {
    *out << "{\"" << toUtf8(message.text) << "\", \"" << toUtf8(message.caption) << "\"}";
}

}  // namespace lumio

namespace lumio::test {

template <class T>
std::vector<T> effectsOf(const Effects& effects) {
    std::vector<T> found;
    for (const Effect& effect : effects) {
        if (const T* item = std::get_if<T>(&effect)) found.push_back(*item);
    }
    return found;
}

// Everything the session sent, one entry per SendBytes.
inline std::vector<Bytes> sent(const Effects& effects) {
    std::vector<Bytes> frames;
    for (const SendBytes& send : effectsOf<SendBytes>(effects)) frames.push_back(send.bytes);
    return frames;
}

inline std::vector<ShowMessage> messages(const Effects& effects) { return effectsOf<ShowMessage>(effects); }

inline ShowMessage message(const char* utf8Text, const char* utf8Caption) {
    return ShowMessage{toGbk(utf8Text), toGbk(utf8Caption)};
}

inline Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int value : values) out.push_back(static_cast<char>(value));
    return out;
}

// A 'g' or 'i' reply: addr code n data crc.
inline Bytes dataReply(std::uint8_t address, std::uint8_t code, ByteView data) {
    Bytes frame;
    frame.push_back(static_cast<char>(address));
    frame.push_back(static_cast<char>(code));
    frame.push_back(static_cast<char>(data.size()));
    frame += data;
    appendCrc(frame);
    return frame;
}

// A 'j' or 'l' reply: addr code four bytes crc.
inline Bytes shortReply(std::uint8_t address, std::uint8_t code, ByteView four) {
    Bytes frame;
    frame.push_back(static_cast<char>(address));
    frame.push_back(static_cast<char>(code));
    frame += four;
    appendCrc(frame);
    return frame;
}

inline Bytes blockAck(std::uint8_t address, std::uint16_t index, std::uint16_t total) {
    Bytes four;
    appendU16BigEndian(four, index);
    appendU16BigEndian(four, total);
    return shortReply(address, kBlockCode, four);
}

// A read-program reply carrying one block of an image.
inline Bytes programBlock(std::uint8_t address, std::uint16_t index, std::uint16_t total, ByteView data) {
    Bytes body;
    appendU16BigEndian(body, index);
    appendU16BigEndian(body, total);
    body += data;
    return dataReply(address, kReadProgramCode, body);
}

// The OperationEnded effects expected when exactly one operation ended.
inline std::vector<OperationEnded> ending(LinkOperation operation, Outcome outcome, EndReason reason = EndReason::None) {
    return {OperationEnded{operation, outcome, reason}};
}

inline Effects tickTimes(DeviceSession& session, int ticks) {
    Effects all;
    for (int i = 0; i < ticks; ++i) {
        Effects effects = session.tick();
        all.insert(all.end(), effects.begin(), effects.end());
    }
    return all;
}

// Bytes that differ from block to block, so a block in the wrong place shows.
inline Bytes patterned(size_t size) {
    Bytes data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 + 3);
    return data;
}

// A program image that passes checkProgramImage, of `size` bytes in all.
inline Bytes validImage(size_t size) {
    Bytes image(kImageHeaderSize, '\0');
    image += patterned(size - kImageHeaderSize);
    sealProgramImage(image);
    return image;
}

// The board's side of a whole-program transfer at address 1: its image cut into blocks.
struct BoardSide {
    Bytes image;
    std::uint16_t total() const { return static_cast<std::uint16_t>((image.size() + 49) / 50); }
    Bytes data(std::uint16_t index) const { return image.substr(size_t{index} * 50, 50); }
    // The read-program reply carrying block `index`.
    Bytes block(std::uint16_t index) const { return programBlock(1, index, total(), data(index)); }
    // The write's block frame and its acknowledgement.
    Bytes blockFrame(std::uint16_t index) const { return blockRequest(1, index, total(), data(index)); }
    Bytes ack(std::uint16_t index) const { return blockAck(1, index, total()); }
};

// The two read-program requests: the first block (with the attention preamble) and the next one.
inline Bytes firstBlockRequest() { return attentionPreamble() + readProgramRequest(1, 0); }
inline Bytes nextBlockRequest() { return readProgramRequest(1, 1); }

// A table of steps driven tick by tick: what happens, and every frame the session must send for it.
using Act = std::function<Effects(DeviceSession&)>;
inline Act reply(Bytes frame) {
    return [frame](DeviceSession& session) { return session.receive(frame); };
}
inline Act ticks(int count) {
    return [count](DeviceSession& session) { return tickTimes(session, count); };
}
struct Step {
    std::string what;
    Act act;
    std::vector<Bytes> sends;
};
// Runs the steps in order, checking the frames sent at each; returns every effect.
inline Effects runSteps(DeviceSession& session, const std::vector<Step>& steps) {
    Effects all;
    for (const Step& step : steps) {
        const Effects effects = step.act(session);
        EXPECT_EQ(sent(effects), step.sends) << step.what;
        all.insert(all.end(), effects.begin(), effects.end());
    }
    return all;
}

}  // namespace lumio::test
