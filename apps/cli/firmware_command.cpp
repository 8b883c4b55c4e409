// lumio firmware: replaces the processor firmware of the board with the image for the chip it names.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/file_arguments.h"
#include "apps/cli/link_app.h"
#include "apps/cli/link_job.h"
#include "core/link/firmware_library.h"
#include "core/link/firmware_texts.h"
#include "core/edition_profile.h"
#include "core/text/gbk.h"
#include "link/qt_text.h"

namespace lumio::cli {
namespace {


// Asks on standard error; true for an answer starting with y. End of input is No.
bool askYes(const QString& question) {
    std::fprintf(stderr, "%s [y/N] ", question.toUtf8().constData());
    std::fflush(stderr);
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

std::filesystem::path pathOf(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

// --image-dir first, then the folder of the settings file of the working directory, then "firmware"
// beside the program.
std::vector<std::filesystem::path> imageFolders(const std::string& imageDir, const SettingsProfile& settings) {
    std::vector<std::filesystem::path> folders;
    if (!imageDir.empty()) folders.push_back(pathOf(QString::fromStdString(imageDir)));
    folders.push_back(settings.firmwareFolder);
    folders.push_back(pathOf(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kFirmwareFolderName.data()))));
    return folders;
}

}  // namespace

int runFirmware(const Arguments& arguments) {
    const auto options = parseLinkOptions(arguments);
    if (!options) return usageError("firmware", options.error());
    if (!editionProfile(options->edition).hasFirmwareUpgrade)
        return usageError("firmware", "the classic editor has no firmware upgrade: its boards' firmware predates it");
    std::string imageDir;
    bool fast = false;
    bool yes = false;
    for (size_t index = 0; index < options->rest.size(); ++index) {
        const std::string& argument = options->rest[index];
        if (argument == "--fast") {
            fast = true;
        } else if (argument == "--yes") {
            yes = true;
        } else if (argument == "--image-dir" && index + 1 < options->rest.size()) {
            imageDir = options->rest[++index];
        } else {
            return usageError("firmware", "unexpected argument '" + argument + "'");
        }
    }
    if (!imageDir.empty() && !std::filesystem::is_directory(imageDir))
        return argumentError("cannot read " + imageDir + ": not a folder");
    linkApplication();
    if (!yes && !askYes(fromGbk(firmwareQuestionText()))) {
        // Declined, or Ctrl+C at the question: cancelled either way.
        std::fprintf(stderr, "lumio: firmware upgrade cancelled: nothing was sent\n");
        return kCancelledExitCode;
    }
    const FirmwareCatalog catalog = loadFirmwareCatalog(imageFolders(imageDir, options->settings));
    // No overall bound: the session ends a stalled upgrade itself after 3 s without a reply.
    LinkJob job(*options, 0);
    job.finishOn(LinkOperation::FirmwareUpgrade, QStringLiteral("firmware upgrade"), [&job] { job.succeed(); });
    QObject::connect(&job.link(), &DeviceLink::firmwareConfirmationAsked, &job,
                     [&job, yes](const QString& chip, const QString& source, quint32 size) {
                         const QString text = fromGbk(firmwareConfirmText(gbkOf(chip), gbkOf(source), size));
                         job.note(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                         job.link().confirmFirmware(yes || askYes(QStringLiteral("send it?")));
                     });
    return job.run([&job, fast, catalog] {
        job.link().firmwareUpgrade(fast ? FirmwareRate::Fast : FirmwareRate::Configured, catalog);
    });
}

}  // namespace lumio::cli
