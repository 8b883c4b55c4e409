#pragma once
// SettingsProfile: everything the editor and the lumio tool take from the settings file zt_lumio.ini
// (section "canshu_v2"), read in one pass. Callers read the file once (at start-up) and hold the value;
// nothing else parses the file. The keys and their rules:
//
//   com_or_tcp, com_num, btl_num, socket_port, ip, com_device    link settings (link_settings.h)
//   preamble_id    the attention preamble's identification text (preamble_setting.h)
//   firmware_dir   the first folder searched for firmware images (core/link/firmware_library.h)
//   verify_write   read the program back after writing it (verify_setting.h)
//   check_before_write   run the program checks before writing and ask when they find errors
//                  (check_setting.h)
//
// A later key gets a field here and its reader beside the others.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/edition.h"
#include "core/link/device_session.h"
#include "core/settings/link_settings.h"
#include "core/text/bytes.h"

namespace lumio {

struct SettingsProfile {
    LinkSettings link;
    // The identification text the board firmware expects: the file's when it holds a valid one.
    std::string preambleIdentification{kDefaultPreambleIdentification};
    // A preamble_id the file holds that is not 13 printable ASCII characters (the built-in text is used).
    std::optional<std::string> rejectedPreambleIdentification;
    std::filesystem::path firmwareFolder;  // empty: not set
    bool verifyAfterWrite = true;
    bool checkBeforeWrite = true;

    friend bool operator==(const SettingsProfile&, const SettingsProfile&) = default;
};

// The profile the text of a settings file gives (empty text: no file, every default).
SettingsProfile readSettingsProfile(ByteView fileText);

// The device session's configuration for a board at `moduleAddress`, under the rules of `edition`, with
// the profile's identification text: the one way the editor and the lumio tool configure a session.
DeviceSessionConfig deviceSessionConfig(const SettingsProfile& profile, Edition edition, std::uint8_t moduleAddress);

}  // namespace lumio
