/*
 * Reads check_before_write: only a value that is exactly "0" once spaces and tabs are trimmed
 * turns the checks off.
 */
#include "core/settings/check_setting.h"

#include "core/settings/link_settings.h"
#include "core/settings/profile_text.h"

namespace lumio {

bool readCheckBeforeWrite(ByteView profile) {
    const std::optional<std::string> value = profileValue(profile, kSettingsSection, kCheckBeforeWriteKey);
    return !(value && trimBlanks(*value) == "0");
}

}  // namespace lumio
