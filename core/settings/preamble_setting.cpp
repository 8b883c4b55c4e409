/*
 * Turns the preamble_id value into the identification text to send, and keeps a refused value
 * aside so the caller can show rejectedPreambleText; readPreambleIdentification returns only the
 * text.
 */
#include "core/settings/preamble_setting.h"

#include "core/link/frames.h"
#include "core/settings/link_settings.h"
#include "core/settings/profile_text.h"
#include "core/text/gbk.h"

namespace lumio {

PreambleSetting readPreambleSetting(ByteView profile) {
    PreambleSetting setting{std::string(kDefaultPreambleIdentification), std::nullopt};
    const std::optional<std::string> value = profileValue(profile, kSettingsSection, kPreambleIdKey);
    // A missing or empty key is not reported as rejected, and the built-in text stays.
    if (!value || value->empty()) return setting;
    if (isValidPreambleIdentification(*value)) {
        setting.identification = *value;
    } else {
        setting.rejected = *value;
    }
    return setting;
}

std::string readPreambleIdentification(ByteView profile) { return readPreambleSetting(profile).identification; }

std::string rejectedPreambleText() {
    return toGbk("设置文件 zt_lumio.ini 中的 preamble_id 须为 13 个可打印的 ASCII 字符，已改用内置识别码 ") +
           std::string(kDefaultPreambleIdentification);
}

}  // namespace lumio
