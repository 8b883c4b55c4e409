/*
 * Reads every key of one settings-file text into a SettingsProfile by handing the same bytes to
 * each key's reader, and builds a device session's configuration from a profile.
 */
#include "core/settings/settings_profile.h"

#include "core/link/firmware_library.h"
#include "core/settings/check_setting.h"
#include "core/settings/preamble_setting.h"
#include "core/settings/verify_setting.h"

namespace lumio {

SettingsProfile readSettingsProfile(ByteView fileText) {
    SettingsProfile profile;
    profile.link = readLinkSettings(fileText);
    // One read fills both fields, so the text in use and the rejected value always agree.
    const PreambleSetting preamble = readPreambleSetting(fileText);
    profile.preambleIdentification = preamble.identification;
    profile.rejectedPreambleIdentification = preamble.rejected;
    profile.firmwareFolder = firmwareFolderSetting(fileText);
    profile.verifyAfterWrite = readVerifyAfterWrite(fileText);
    profile.checkBeforeWrite = readCheckBeforeWrite(fileText);
    return profile;
}

// Only the identification text comes from the profile; the other config fields keep their
// defaults.
DeviceSessionConfig deviceSessionConfig(const SettingsProfile& profile, Edition edition, std::uint8_t moduleAddress) {
    DeviceSessionConfig config;
    config.preambleIdentification = profile.preambleIdentification;
    config.edition = edition;
    config.moduleAddress = moduleAddress;
    return config;
}

}  // namespace lumio
