/*
 * Builds the catalog of firmware images for an upgrade. For each chip in kFirmwareChips, the first
 * named folder holding "<chip>.bin" decides the entry; otherwise a non-empty built-in image is
 * used; otherwise the chip is recorded as Missing. Paths are kept as GBK text, so the note for a
 * missing image can say where it looked.
 */
#include "core/link/firmware_library.h"

#include <fstream>
#include <system_error>

#include "core/settings/link_settings.h"
#include "core/settings/profile_text.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

// The path as the user reads it (GBK).
std::string pathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return toGbk(std::string(utf8.begin(), utf8.end()));
}

FirmwareImage readImageFile(std::string_view chipName, const std::filesystem::path& path) {
    // Starts as Unloadable with its source already set, so every early return below reports a file
    // that was found but could not be used.
    FirmwareImage image{std::string(chipName), FirmwareState::Unloadable, pathText(path), {}};
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return image;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // An empty file, or one larger than kFirmwareSizeLimit (55535 blocks of 50 bytes), is refused
    // before anything is allocated.
    if (error || size == 0 || size > kFirmwareSizeLimit) return image;
    std::ifstream file(path, std::ios::binary);
    Bytes bytes(static_cast<size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return image;
    image.state = FirmwareState::Loaded;
    image.bytes = std::move(bytes);
    return image;
}

std::optional<FirmwareImage> findInFolders(std::string_view chipName, std::span<const std::filesystem::path> folders) {
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty()) continue;
        const std::filesystem::path path = folder / firmwareFileName(chipName);
        std::error_code error;
        // The first folder where the name exists ends the search, even if that entry is a
        // directory or cannot be read; later folders are not tried.
        if (std::filesystem::exists(path, error)) return readImageFile(chipName, path);
    }
    return std::nullopt;
}

}  // namespace

std::string firmwareFileName(std::string_view chipName) { return std::string(chipName) + ".bin"; }

std::filesystem::path firmwareFolderSetting(ByteView profile) {
    const std::string folder = profileString(profile, kSettingsSection, kFirmwareFolderKey, kSettingsTextLimit);
    // An unset folder gives an empty path, which findInFolders skips.
    if (folder.empty()) return {};
    const std::string utf8 = toUtf8(folder);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

FirmwareCatalog loadFirmwareCatalog(std::span<const std::filesystem::path> folders) {
    FirmwareCatalog catalog;
    // Every folder is listed, empty ones too, in the order they were searched.
    for (const std::filesystem::path& folder : folders) catalog.searchedFolders.push_back(pathText(folder));
    for (const EmbeddedFirmware& embedded : embeddedFirmware()) {
        if (!embedded.bytes.empty()) catalog.builtInChips.emplace_back(embedded.chipName);
    }
    for (std::string_view chip : kFirmwareChips) {
        if (auto image = findInFolders(chip, folders)) {
            catalog.images.push_back(std::move(*image));
            continue;
        }
        FirmwareImage image{std::string(chip), FirmwareState::Missing, {}, {}};
        // The loop does not stop at a match: if several entries have this chip's name, the last
        // non-empty one wins.
        for (const EmbeddedFirmware& embedded : embeddedFirmware()) {
            if (embedded.chipName != chip || embedded.bytes.empty()) continue;
            image.state = FirmwareState::Loaded;
            image.source = toGbk("程序内置：") + firmwareFileName(chip);
            image.bytes.assign(embedded.bytes.begin(), embedded.bytes.end());
        }
        catalog.images.push_back(std::move(image));
    }
    return catalog;
}

}  // namespace lumio
