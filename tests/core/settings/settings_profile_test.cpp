/*
 * Tests reading settings text into a SettingsProfile and turning that profile into the
 * configuration a DeviceSession runs with. Only keys under the canshu_v2 section count, with
 * section and key names matched in any case; a key that is missing, empty or not a number keeps
 * its default. A preamble text that fails its check is kept aside as rejected, and the second test
 * follows the accepted text through deviceSessionConfig into the bytes a session sends.
 */
#include "core/settings/settings_profile.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/settings/preamble_setting.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

// The profile a file gives: the defaults with `change` applied.
SettingsProfile defaultsWith(const std::function<void(SettingsProfile&)>& change) {
    SettingsProfile profile;
    change(profile);
    return profile;
}

TEST(SettingsProfile, ReadsEveryKeyInOnePass) {
    // A preamble text is accepted only at exactly 13 printable ASCII characters: 9 or 14
    // characters, GBK text and a tab are all rejected, while surrounding quotes are stripped and
    // spaces inside them kept.
    const struct {
        const char* name;
        std::string file;
        SettingsProfile expected;
    } cases[] = {
        {"no file", "", SettingsProfile{}},
        {"no section", "[other]\r\npreamble_id=ABCDEFGHIJKLM\r\nverify_write=0\r\ncheck_before_write=0\r\n", SettingsProfile{}},
        {"keys missing", "[canshu_v2]\r\n", SettingsProfile{}},
        {"keys empty", "[canshu_v2]\r\ncom_or_tcp=\r\nbtl_num=\r\nip=\r\npreamble_id=\r\nfirmware_dir=\r\nverify_write=\r\n"
         "check_before_write=\r\n",
         SettingsProfile{}},
        {"link keys", "[canshu_v2]\r\ncom_or_tcp=1\r\ncom_num=300\r\nbtl_num=9\r\nsocket_port=502\r\nip=10.0.0.7\r\n",
         defaultsWith([](SettingsProfile& p) {
             // The link keys fill link together: com_or_tcp sets mode, com_num comIndex, btl_num
             // baudCode, socket_port tcpPort and ip ipText.
             p.link.mode = 1;
             p.link.comIndex = 44;
             p.link.baudCode = 9;
             p.link.tcpPort = 502;
             p.link.ipText = "10.0.0.7";
         })},
        {"preamble", "[canshu_v2]\r\npreamble_id=ABCDEFGHIJKLM\r\n",
         defaultsWith([](SettingsProfile& p) { p.preambleIdentification = "ABCDEFGHIJKLM"; })},
        {"preamble quoted, spaces kept", "[canshu_v2]\r\npreamble_id = \" ABCDEFGHIJK \"\r\n",
         defaultsWith([](SettingsProfile& p) { p.preambleIdentification = " ABCDEFGHIJK "; })},
        {"preamble single-quoted", "[CANSHU_V2]\r\nPREAMBLE_ID='lumio-link-99'\r\n",
         defaultsWith([](SettingsProfile& p) { p.preambleIdentification = "lumio-link-99"; })},
        {"preamble too short", "[canshu_v2]\r\npreamble_id=TOO-SHORT\r\n",
         defaultsWith([](SettingsProfile& p) { p.rejectedPreambleIdentification = "TOO-SHORT"; })},
        {"preamble too long", "[canshu_v2]\r\npreamble_id=FOURTEEN-CHARS\r\n",
         defaultsWith([](SettingsProfile& p) { p.rejectedPreambleIdentification = "FOURTEEN-CHARS"; })},
        {"preamble not ASCII", "[canshu_v2]\r\npreamble_id=" + toGbk("识别码ABCDEFG") + "\r\n",
         defaultsWith([](SettingsProfile& p) { p.rejectedPreambleIdentification = toGbk("识别码ABCDEFG"); })},
        {"preamble with a tab", "[canshu_v2]\r\npreamble_id=\"ABCDEF\tHIJKLM\"\r\n",
         defaultsWith([](SettingsProfile& p) { p.rejectedPreambleIdentification = "ABCDEF\tHIJKLM"; })},
        {"firmware folder", "[canshu_v2]\r\nfirmware_dir=" + toGbk("D:\\固件\\v2") + "\r\n",
         defaultsWith([](SettingsProfile& p) { p.firmwareFolder = std::filesystem::path(u8"D:\\固件\\v2"); })},
        {"firmware folder quoted", "[canshu_v2]\r\nfirmware_dir=\"/opt/lumio images\"\r\n",
         defaultsWith([](SettingsProfile& p) { p.firmwareFolder = "/opt/lumio images"; })},
        {"verify off", "[canshu_v2]\r\nverify_write=0\r\n",
         defaultsWith([](SettingsProfile& p) { p.verifyAfterWrite = false; })},
        {"verify not a number", "[canshu_v2]\r\nverify_write=off\r\n", SettingsProfile{}},
        {"checks before writing off", "[canshu_v2]\r\ncheck_before_write = 0\r\n",
         defaultsWith([](SettingsProfile& p) { p.checkBeforeWrite = false; })},
        {"checks before writing on", "[canshu_v2]\r\nCHECK_BEFORE_WRITE=1\r\n", SettingsProfile{}},
        {"checks before writing not a number", "[canshu_v2]\r\ncheck_before_write=no\r\n", SettingsProfile{}},
        {"everything, LF endings", "[canshu_v2]\ncom_num=2\npreamble_id=ZT-LINK-2024A\nfirmware_dir=fw\nverify_write=0\n",
         defaultsWith([](SettingsProfile& p) {
             // LF-only line endings read as CRLF ones do; this preamble text has exactly 13
             // characters, so it is accepted.
             p.link.comIndex = 2;
             p.preambleIdentification = "ZT-LINK-2024A";
             p.firmwareFolder = "fw";
             p.verifyAfterWrite = false;
         })},
    };
    // Fields are compared one at a time so a failure names both the field and the case.
    for (const auto& c : cases) {
        const SettingsProfile profile = readSettingsProfile(c.file);
        EXPECT_EQ(profile.link, c.expected.link) << c.name;
        EXPECT_EQ(profile.preambleIdentification, c.expected.preambleIdentification) << c.name;
        EXPECT_EQ(profile.rejectedPreambleIdentification, c.expected.rejectedPreambleIdentification) << c.name;
        EXPECT_EQ(profile.firmwareFolder, c.expected.firmwareFolder) << c.name;
        EXPECT_EQ(profile.verifyAfterWrite, c.expected.verifyAfterWrite) << c.name;
        EXPECT_EQ(profile.checkBeforeWrite, c.expected.checkBeforeWrite) << c.name;
    }
}

TEST(SettingsProfile, BuildsTheSessionConfiguration) {
    const SettingsProfile profile = readSettingsProfile("[canshu_v2]\r\npreamble_id=ZT-LINK-2024A\r\n");
    // Edition and module address come from the caller, not the file; the 7 passed here goes
    // straight into moduleAddress.
    const DeviceSessionConfig config = deviceSessionConfig(profile, Edition::Classic, 7);
    EXPECT_EQ(config.preambleIdentification, "ZT-LINK-2024A");
    EXPECT_EQ(config.edition, Edition::Classic);
    EXPECT_EQ(config.moduleAddress, 7);
    // The session puts the text into every preamble it arms.
    DeviceSession session(config);
    // Reading the clock must start with bytes sent, whose first 20 are the attention preamble
    // built from the file's text.
    const Effects effects = session.readClock();
    const auto* sent = std::get_if<SendBytes>(&effects.front());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->bytes.substr(0, 20), attentionPreamble("ZT-LINK-2024A"));

    // A rejected text leaves the built-in one in force.
    const SettingsProfile rejected = readSettingsProfile("[canshu_v2]\r\npreamble_id=SHORT\r\n");
    // SHORT has 5 characters, so it is rejected and the configuration falls back to
    // kDefaultPreambleIdentification.
    EXPECT_EQ(deviceSessionConfig(rejected, Edition::Current, 1).preambleIdentification, kDefaultPreambleIdentification);
    // The warning for a rejected text names the settings file, the key, the 13-character rule and
    // the built-in text used instead.
    EXPECT_EQ(toUtf8(rejectedPreambleText()),
              "设置文件 zt_lumio.ini 中的 preamble_id 须为 13 个可打印的 ASCII 字符，已改用内置识别码 LUMIO-LINK-01");
}

}  // namespace
}  // namespace lumio
