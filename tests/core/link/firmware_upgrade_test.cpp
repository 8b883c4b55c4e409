/*
 * These tests drive DeviceSession through a firmware upgrade by playing the board's replies and
 * checking the effects the session emits. An upgrade first sets the configured baud and sends the
 * preamble. After kFirmwareStartTicks ticks it sends an identify request; the fast variant also
 * switches to 115200. When the board names its chip, the session asks the user to confirm. After
 * confirmation it writes a descriptor, then sends a header block at index 10000 and one 50-byte
 * data block per acknowledgement. The same session also serves the debug terminal and wizard raw
 * sends, checked at the end.
 */
#include <gtest/gtest.h>

#include "core/link/firmware_texts.h"

#include "tests/core/link/link_test_support.h"

namespace lumio {
namespace {

using namespace lumio::test;

// kAtSize gives ceil(97580 / 50) = 1952 blocks, the last carrying 30 bytes. kStmSize gives
// ceil(90484 / 50) = 1810 blocks, the last carrying 90484 − 1809·50 = 34 bytes.
constexpr std::uint8_t kAddress = 1;
constexpr std::uint32_t kConfiguredBaud = 9600;
constexpr size_t kAtSize = 97580;
constexpr size_t kStmSize = 90484;

// Byte i is (31·i + 7·seed + i/256) mod 256. The i >> 8 term shifts each 256-byte run, so the
// image does not repeat with a period of 256. For example, i = 256 with seed = 0 gives (7936 + 1)
// mod 256 = 1, not 0 as at i = 0.
Bytes patternImage(size_t size, unsigned seed) {
    Bytes image(size, '\0');
    for (size_t i = 0; i < size; ++i) image[i] = static_cast<char>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return image;
}

// Both chips are Loaded under the file name chip.bin. at32f403avgt7 is listed first, which is the
// order the "unknown chip" notes below list them in.
FirmwareCatalog catalogOf(const Bytes& at32, const Bytes& stm32) {
    return FirmwareCatalog{{{"at32f403avgt7", FirmwareState::Loaded, "at32f403avgt7.bin", at32},
                            {"stm32g0b0", FirmwareState::Loaded, "stm32g0b0.bin", stm32}}};
}

// The chip name travels as the data of a reply to a read. The descriptor is acknowledged by a
// short write reply with four zero bytes.
Bytes chipReply(std::string_view chip) { return dataReply(kAddress, kReadCode, chip); }
Bytes descriptorReply() { return shortReply(kAddress, kWriteCode, bytes({0, 0, 0, 0})); }

// The board names its chip, and the next tick passes (in the fast variant the port switches meanwhile).
Effects nameChip(DeviceSession& session, std::string_view chip) {
    // The tick matters: in the fast variant the session acts on the chip reply only on the tick
    // after it, as FastVariantActsOnTheChipOnlyAfterThePortSwitched shows.
    Effects effects = session.receive(chipReply(chip));
    const Effects tick = session.tick();
    effects.insert(effects.end(), tick.begin(), tick.end());
    return effects;
}

// Starts an upgrade and runs the three ticks up to the identify request; returns those effects.
Effects startAndIdentify(DeviceSession& session, FirmwareRate rate, FirmwareCatalog catalog) {
    Effects all = session.firmwareUpgrade(rate, std::move(catalog), kConfiguredBaud);
    const Effects ticks = tickTimes(session, kFirmwareStartTicks);
    all.insert(all.end(), ticks.begin(), ticks.end());
    return all;
}

TEST(FirmwareImage, BlockCountAndHeaderFields) {
    // firmwareBlockTotal is the size divided by 50, rounded up: 1 → 1, 50 → 1, 51 → 2.
    EXPECT_EQ(firmwareBlockTotal(kAtSize), 1952u);
    EXPECT_EQ(kAtSize - 1951 * 50, 30u) << "the last block carries 30 bytes";
    EXPECT_EQ(firmwareBlockTotal(kStmSize), 1810u);
    EXPECT_EQ(firmwareBlockTotal(1), 1u);
    EXPECT_EQ(firmwareBlockTotal(50), 1u);
    EXPECT_EQ(firmwareBlockTotal(51), 2u);
    // "123456789": CRC-16/MODBUS 0x4B37, sum 0x1DD, XOR 0x31.
    EXPECT_EQ(firmwareHeader("123456789"),
              bytes({0x08, 0x00, 0x60, 0x00, 0, 0, 0, 9, 0, 0, 0x37, 0x4B, 0xDD, 0x31, 0, 0}));
}

TEST(FirmwareUpgrade, StartsWithTheConfiguredRateAndThePreambleAlone) {
    DeviceSession session;
    // With an empty catalog the start still emits exactly two effects. The ChangeBaud to
    // kConfiguredBaud comes before the preamble, so the preamble goes out at the configured rate.
    const Effects effects = session.firmwareUpgrade(FirmwareRate::Fast, {}, kConfiguredBaud);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(std::get<ChangeBaud>(effects[0]), (ChangeBaud{kConfiguredBaud, 0}));
    EXPECT_EQ(std::get<SendBytes>(effects[1]).bytes, attentionPreamble());
    EXPECT_EQ(session.operation(), LinkOperation::FirmwareUpgrade);
    EXPECT_TRUE(tickTimes(session, kFirmwareStartTicks - 1).empty()) << "about 300 ms pass first";
}

TEST(FirmwareUpgrade, IdentifyRequestOfEachVariant) {
    struct Case {
        FirmwareRate rate;
        Bytes request;
        std::vector<ChangeBaud> baudChanges;
    };
    // Both requests share their first four bytes and differ in the next two. Only the fast variant
    // adds a ChangeBaud to 115200 with 50 as its second field. Bytes from index 6 on are the CRC,
    // which crcFrameChecks verifies instead of comparing.
    const Case cases[] = {
        {FirmwareRate::Configured, bytes({0x01, 0x69, 0x00, 0x65, 0x00, 0x00}), {}},
        {FirmwareRate::Fast, bytes({0x01, 0x69, 0x00, 0x65, 0x04, 0x80}), {{115200, 50}}},
    };
    for (const Case& c : cases) {
        DeviceSession session;
        session.firmwareUpgrade(c.rate, {}, kConfiguredBaud);
        const Effects effects = tickTimes(session, kFirmwareStartTicks);
        ASSERT_EQ(sent(effects).size(), 1u);
        EXPECT_EQ(sent(effects)[0].substr(0, 6), c.request);
        EXPECT_TRUE(crcFrameChecks(sent(effects)[0]));
        EXPECT_EQ(effectsOf<ChangeBaud>(effects), c.baudChanges);
    }
}

// Plays a board that answers every request of a whole upgrade; returns the image the blocks carried.
struct UpgradeRun {
    Bytes received;
    Bytes header;
    std::vector<size_t> blockSizes;
    Effects effects;
};

// keep appends every effect to run.effects and passes it through, so each step can also be checked
// on its own. The loop ends at the first acknowledgement after which the session sends nothing, so
// run.blockSizes counts only the blocks the session actually sent.
UpgradeRun runWholeUpgrade(FirmwareRate rate, std::string_view chip, const Bytes& image) {
    DeviceSession session;
    UpgradeRun run;
    const auto keep = [&run](const Effects& effects) {
        run.effects.insert(run.effects.end(), effects.begin(), effects.end());
        return effects;
    };
    keep(startAndIdentify(session, rate, catalogOf(image, image)));
    const Effects named = keep(nameChip(session, chip));
    EXPECT_EQ(effectsOf<ConfirmFirmware>(named),
              (std::vector<ConfirmFirmware>{{std::string(chip), std::string(chip) + ".bin",
                                             static_cast<std::uint32_t>(image.size())}}));
    EXPECT_TRUE(sent(named).empty()) << "nothing is sent before the user confirms";
    Effects step = keep(session.confirmFirmware(true));
    // The progress range is the block total plus 3; WholeImageForEachChipAndVariant checks that
    // the second-to-last position reaches this same B + 3.
    const std::uint32_t total = firmwareBlockTotal(static_cast<std::uint32_t>(image.size()));
    EXPECT_EQ(sent(step), std::vector<Bytes>{writeRequest(kAddress, 101, Bytes(10, '\0'))});
    EXPECT_EQ(session.progress().range, total + 3);
    step = keep(session.receive(descriptorReply()));
    // Each block request carries its index in bytes 2–3 and the block total in bytes 4–5, both
    // big-endian. Byte 6 holds the data length, and the data starts at byte 7. Index 10000 holds
    // the header, and the image data begins at 10001.
    for (std::uint32_t index = 10000; !sent(step).empty(); ++index) {
        const Bytes request = sent(step)[0];
        EXPECT_EQ(readU16BigEndian(request, 2), index);
        EXPECT_EQ(readU16BigEndian(request, 4), total);
        const Bytes data = request.substr(7, byteAt(request, 6));
        if (index == 10000) {
            run.header = data;
        } else {
            run.received += data;
            run.blockSizes.push_back(data.size());
        }
        // The acknowledgement repeats the request's index and total. A mismatch would leave the
        // session silent and end the loop early.
        step = keep(session.receive(blockAck(kAddress, static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(total))));
    }
    EXPECT_EQ(session.operation(), LinkOperation::Idle);
    return run;
}

TEST(FirmwareUpgrade, WholeImageForEachChipAndVariant) {
    struct Case {
        std::string_view chip;
        size_t size;
        FirmwareRate rate;
    };
    const Case cases[] = {
        {"at32f403avgt7", kAtSize, FirmwareRate::Configured},
        {"at32f403avgt7", kAtSize, FirmwareRate::Fast},
        {"stm32g0b0", kStmSize, FirmwareRate::Configured},
        {"stm32g0b0", kStmSize, FirmwareRate::Fast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chip));
        // The size serves as the seed, so the two chips' images differ beyond their length.
        const Bytes image = patternImage(c.size, static_cast<unsigned>(c.size));
        const UpgradeRun run = runWholeUpgrade(c.rate, c.chip, image);
        EXPECT_EQ(run.received, image);
        EXPECT_EQ(run.header, firmwareHeader(image));
        EXPECT_EQ(run.blockSizes.size(), firmwareBlockTotal(static_cast<std::uint32_t>(c.size)));
        // The last block carries the remainder, or a full 50 bytes when the size is a multiple of
        // 50: 30 for at32f403avgt7 and 34 for stm32g0b0.
        EXPECT_EQ(run.blockSizes.back(), c.size % 50 == 0 ? 50u : c.size % 50);
        EXPECT_EQ(messages(run.effects), (std::vector<ShowMessage>{message("固件已更新为当前适用版本！", "提示")}));
        EXPECT_EQ(effectsOf<OperationEnded>(run.effects), ending(LinkOperation::FirmwareUpgrade, Outcome::Completed));
        const std::vector<Progress> progress = effectsOf<Progress>(run.effects);
        ASSERT_GE(progress.size(), 2u);
        // After the count reaches its end, the last progress effect resets the position to 0.
        EXPECT_EQ(progress[progress.size() - 2].position, run.blockSizes.size() + 3) << "B + 3 replies counted";
        EXPECT_EQ(progress.back().position, 0u);
    }
}

TEST(FirmwareUpgrade, PortReturnsToTheConfiguredRateOneSecondAfterTheLastReply) {
    DeviceSession session;
    // The stm32g0b0 image "b" is one byte, so the total is 1. Acknowledging the header 10000 and
    // the single data block 10001 finishes the upgrade.
    startAndIdentify(session, FirmwareRate::Fast, catalogOf("a", "b"));
    nameChip(session, "stm32g0b0");
    session.confirmFirmware(true);
    session.receive(descriptorReply());
    session.receive(blockAck(kAddress, 10000, 1));
    const Effects done = session.receive(blockAck(kAddress, 10001, 1));
    ASSERT_EQ(messages(done).size(), 1u);
    EXPECT_TRUE(tickTimes(session, kFirmwareBaudRestoreTicks - 1).empty());
    EXPECT_EQ(effectsOf<ChangeBaud>(session.tick()), (std::vector<ChangeBaud>{{kConfiguredBaud, 0}}));
}

TEST(FirmwareUpgrade, FastVariantActsOnTheChipOnlyAfterThePortSwitched) {
    DeviceSession session;
    startAndIdentify(session, FirmwareRate::Fast, catalogOf("a", "b"));
    // The chip reply arrives before the tick that switches the port, so the confirmation waits for
    // that tick.
    EXPECT_TRUE(effectsOf<ConfirmFirmware>(session.receive(chipReply("stm32g0b0"))).empty())
        << "the switch 50 ms after the request comes first";
    EXPECT_EQ(effectsOf<ConfirmFirmware>(session.tick()).size(), 1u);
}

// The chip's reply arrives twice (a line that repeats a frame) before the fast variant acts on it: the
// repeat is no answer to anything, and the upgrade goes on with the descriptor, as after one reply.
TEST(FirmwareUpgrade, FastVariantTakesARepeatedChipReplyOnce) {
    DeviceSession session;
    // A 120-byte image makes 3 blocks, which is why the header request below carries a total of 3.
    // The second chip reply must not start a second confirmation or resend anything.
    startAndIdentify(session, FirmwareRate::Fast, catalogOf(Bytes(120, 'x'), "b"));
    session.receive(chipReply("at32f403avgt7"));
    session.receive(chipReply("at32f403avgt7"));
    EXPECT_EQ(effectsOf<ConfirmFirmware>(session.tick()).size(), 1u);
    EXPECT_EQ(sent(session.confirmFirmware(true)),
              std::vector<Bytes>{writeRequest(kAddress, reg::kFirmware, Bytes(10, '\0'))});
    const Bytes header = blockRequest(kAddress, kFirmwareHeaderBlock, 3, firmwareHeader(Bytes(120, 'x')));
    EXPECT_EQ(sent(session.receive(descriptorReply())), std::vector<Bytes>{header});
}

TEST(FirmwareUpgrade, SlowBoardKeepsTheFastRateWhileTheUpgradeRuns) {
    DeviceSession session;
    startAndIdentify(session, FirmwareRate::Fast, catalogOf(Bytes(120, 'x'), "b"));
    // After confirmation the session waits for the descriptor reply. The 20 silent ticks stay
    // short of a stall and must not restore the configured rate.
    nameChip(session, "at32f403avgt7");
    session.confirmFirmware(true);
    // Two seconds without a reply: no return to the configured rate under the board's feet.
    EXPECT_TRUE(effectsOf<ChangeBaud>(tickTimes(session, 20)).empty());
    EXPECT_EQ(sent(session.receive(descriptorReply())).size(), 1u) << "the upgrade goes on";
}

TEST(FirmwareUpgrade, ChipWithoutAUsableImageEndsWithItsMessageAndANote) {
    FirmwareCatalog missing{{{"stm32g0b0", FirmwareState::Missing, "", ""}}};
    // Looked for beside the settings key (not set here) and beside the program; nothing built in.
    missing.searchedFolders = {"", "/opt/lumio/firmware"};
    // builtIn differs from missing only by one built-in chip, which appears as the third place
    // searched.
    FirmwareCatalog builtIn = missing;
    builtIn.builtInChips = {"at32f403avgt7"};
    struct Case {
        const char* name;
        std::string_view chip;
        FirmwareCatalog catalog;
        const char* text;
        EndReason reason;
        const char* note;
    };
    // The name match is case-sensitive: AT32F403AVGT7 gets the same "unknown chip" note as a chip
    // not in the catalog. The note text is compared after toGbk.
    const Case cases[] = {
        {"unknown chip", "gd32f103", catalogOf("a", "b"), "找不到资源 ", EndReason::NoImage,
         "目标板报告的芯片 gd32f103（本程序只有这些芯片的固件：at32f403avgt7、stm32g0b0）"},
        {"name differs in case", "AT32F403AVGT7", catalogOf("a", "b"), "找不到资源 ", EndReason::NoImage,
         "目标板报告的芯片 AT32F403AVGT7（本程序只有这些芯片的固件：at32f403avgt7、stm32g0b0）"},
        {"image missing", "stm32g0b0", missing, "找不到资源 ", EndReason::NoImage,
         "目标板报告的芯片 stm32g0b0，需要固件文件 stm32g0b0.bin，依次查找过：1. （设置文件未指定固件文件夹 "
         "firmware_dir）；2. /opt/lumio/firmware；3. 程序内置固件：无"},
        {"image missing, another built in", "stm32g0b0", builtIn, "找不到资源 ", EndReason::NoImage,
         "目标板报告的芯片 stm32g0b0，需要固件文件 stm32g0b0.bin，依次查找过：1. （设置文件未指定固件文件夹 "
         "firmware_dir）；2. /opt/lumio/firmware；3. 程序内置固件：at32f403avgt7"},
        {"image unloadable", "at32f403avgt7",
         FirmwareCatalog{{{"at32f403avgt7", FirmwareState::Unloadable, "/fw/at32f403avgt7.bin", ""}}}, "无法加载资源!",
         EndReason::Unloadable,
         "目标板报告的芯片 at32f403avgt7，固件文件无法读取（为空、过大或没有读取权限）：/fw/at32f403avgt7.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceSession session;
        startAndIdentify(session, FirmwareRate::Configured, c.catalog);
        const Effects effects = nameChip(session, c.chip);
        EXPECT_EQ(messages(effects), (std::vector<ShowMessage>{message(c.text, "")}));
        EXPECT_EQ(effectsOf<ShowNote>(effects), (std::vector<ShowNote>{{toGbk(c.note)}}));
        EXPECT_TRUE(sent(effects).empty());
        EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::FirmwareUpgrade, Outcome::Failed, c.reason));
        // After a failed identify the session stays quiet: 40 more ticks send nothing.
        EXPECT_TRUE(sent(tickTimes(session, 40)).empty());
    }
}

TEST(FirmwareUpgrade, DecliningTheChipConfirmationSendsNothingMore) {
    DeviceSession session;
    startAndIdentify(session, FirmwareRate::Fast, catalogOf("a", "b"));
    nameChip(session, "at32f403avgt7");
    EXPECT_TRUE(session.awaitingFirmwareConfirmation());
    // While the confirmation is pending, ticks emit nothing at all.
    EXPECT_TRUE(tickTimes(session, 50).empty()) << "no clock runs while the user is asked";
    const Effects effects = session.confirmFirmware(false);
    EXPECT_TRUE(sent(effects).empty());
    // Declining undoes the fast variant's switch by restoring kConfiguredBaud, and ends the
    // upgrade as Cancelled.
    EXPECT_EQ(effectsOf<ChangeBaud>(effects), (std::vector<ChangeBaud>{{kConfiguredBaud, 0}}));
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::FirmwareUpgrade, Outcome::Cancelled));
}

TEST(FirmwareUpgrade, StallEndsWithAMessageAfterThreeSeconds) {
    struct Case {
        const char* name;
        Bytes lastReply;  // what the board said last; empty for a board that never answers
    };
    const Case cases[] = {
        {"silent board", ""},
        {"block index one behind", blockAck(kAddress, 10000, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceSession session;
        // A 60-byte image makes 2 blocks, matching the total of 2 in the acknowledgements. After
        // the ack of 10000 the session has sent 10001, so a second ack of 10000 is one behind.
        startAndIdentify(session, FirmwareRate::Configured, catalogOf(Bytes(60, 'x'), "b"));
        if (!c.lastReply.empty()) {
            nameChip(session, "at32f403avgt7");
            session.confirmFirmware(true);
            session.receive(descriptorReply());
            session.receive(blockAck(kAddress, 10000, 2));
            EXPECT_TRUE(sent(session.receive(c.lastReply)).empty()) << "a repeated acknowledgement is not taken";
        }
        // For the silent board the stall clock runs from the identify request; in the other case
        // it runs from the last acknowledgement that was taken. Either way the message comes on
        // exactly the kFirmwareStallTicks-th tick.
        const Effects quiet = tickTimes(session, kFirmwareStallTicks - 1);
        EXPECT_TRUE(messages(quiet).empty());
        const Effects stalled = session.tick();
        ASSERT_EQ(messages(stalled).size(), 1u);
        EXPECT_EQ(messages(stalled)[0].caption, errorCaption());
        EXPECT_EQ(effectsOf<OperationEnded>(stalled), ending(LinkOperation::FirmwareUpgrade, Outcome::TimedOut));
        // The stall also resets the progress position to 0.
        EXPECT_EQ(session.progress().position, 0u);
    }
}

TEST(FirmwareUpgrade, AnotherOperationReplacesIt) {
    DeviceSession session;
    startAndIdentify(session, FirmwareRate::Configured, catalogOf("a", "b"));
    // Starting another operation ends the upgrade as Replaced and stops its stall clock, so no
    // stall message appears later.
    const Effects effects = session.readClock();
    EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::FirmwareUpgrade, Outcome::Replaced));
    EXPECT_TRUE(messages(tickTimes(session, kFirmwareStallTicks + 1)).empty()) << "no stall message afterwards";
}

TEST(RawSends, TerminalAndWizardSendBytesAsTheyAre) {
    DeviceSession session;
    // Opening the terminal emits nothing. Sent bytes go out unchanged, and received bytes come
    // back as TerminalBytes.
    EXPECT_TRUE(session.openTerminal().empty());
    EXPECT_EQ(session.operation(), LinkOperation::DebugTerminal);
    EXPECT_EQ(sent(session.terminalSend(bytes({1, 3, 0, 0, 0, 1}))), std::vector<Bytes>{bytes({1, 3, 0, 0, 0, 1})});
    EXPECT_EQ(effectsOf<TerminalBytes>(session.receive("ok")), std::vector<TerminalBytes>{{"ok"}});
    session.closeTerminal();
    EXPECT_EQ(session.operation(), LinkOperation::Idle);

    const Bytes command = frame55(1, 0x12, 1);
    EXPECT_EQ(sent(session.wizardSend(command)), std::vector<Bytes>{command});
    EXPECT_EQ(session.operation(), LinkOperation::WizardSend);
    // While WizardSend is pending, a reply ends it as Completed and is not shown in the terminal.
    const Effects reply = session.receive(dataReply(kAddress, kReadCode, "x"));
    EXPECT_TRUE(effectsOf<TerminalBytes>(reply).empty()) << "the terminal hears nothing while the wizard waits";
    EXPECT_EQ(effectsOf<OperationEnded>(reply), ending(LinkOperation::WizardSend, Outcome::Completed));
}

// A relay board answers a wizard command with its status frame, which is no CRC frame: it is handed
// over as the wizard's reply and ends WizardSend, wherever the byte stream splits it and whatever noise
// comes first.
TEST(RawSends, WizardHearsTheRelayStatusFrame) {
    // The last byte is the low byte of the sum of the first seven: 0x22 + 0x01 + 0x12 + 0x05 =
    // 0x3A.
    const Bytes status = bytes({0x22, 0x01, 0x12, 0x00, 0x00, 0x00, 0x05, 0x3A});
    const struct {
        const char* name;
        std::vector<Bytes> pieces;
    } cases[] = {
        {"whole", {status}},
        {"byte by byte", {status.substr(0, 1), status.substr(1, 1), status.substr(2, 5), status.substr(7)}},
        {"after noise", {bytes({0x22, 0x00, 0x7F}) + status.substr(0, 4), status.substr(4)}},
    };
    for (const auto& c : cases) {
        DeviceSession session;
        session.wizardSend(frame55(1, 0x12, 1));
        Effects effects;
        for (const Bytes& piece : c.pieces) {
            const Effects more = session.receive(piece);
            effects.insert(effects.end(), more.begin(), more.end());
        }
        EXPECT_EQ(effectsOf<WizardReply>(effects), std::vector<WizardReply>{{status}}) << c.name;
        EXPECT_EQ(effectsOf<OperationEnded>(effects), ending(LinkOperation::WizardSend, Outcome::Completed)) << c.name;
        EXPECT_EQ(session.operation(), LinkOperation::Idle) << c.name;
    }
    // A frame whose sum does not check is not an answer.
    DeviceSession session;
    session.wizardSend(frame55(1, 0x10, 0));
    Bytes broken = status;
    // With 0x3B the sum no longer checks, so no WizardReply is made and WizardSend stays pending.
    broken[7] = 0x3B;
    EXPECT_TRUE(effectsOf<WizardReply>(session.receive(broken)).empty());
    EXPECT_EQ(session.operation(), LinkOperation::WizardSend);
}

TEST(RawSends, ClosingTheTerminalLeavesAnotherOperationPending) {
    DeviceSession session;
    session.readClock();
    // closeTerminal ends only a DebugTerminal operation; a pending ReadClock survives it.
    session.closeTerminal();
    EXPECT_EQ(session.operation(), LinkOperation::ReadClock);
}

}  // namespace
}  // namespace lumio
