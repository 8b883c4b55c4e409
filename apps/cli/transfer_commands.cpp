// lumio read OUT.zt5 and lumio write FILE [--verify]: the whole program between a file and a board.
#include <QSaveFile>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/link_app.h"
#include "apps/cli/link_job.h"
#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "core/model/program_summary.h"
#include "core/platform/file_io.h"
#include "core/text/gbk.h"

namespace lumio::cli {
namespace {

// The thread items of a program image (ids 501..600), which only the current editor writes.
bool holdsThreadItems(ByteView image) {
    for (const ImageItem& item : walkProgramImage(image).items)
        if (item.id > 500 && item.id <= 500 + static_cast<int>(kThreadCount)) return true;
    return false;
}

// What the classic editor sends for a program file: the file's image, or, for a current editor's file,
// the image it writes after opening the file, without the thread items a classic board has no room for.
// Threads that held statements are named on standard error.
Bytes classicImage(const std::string& path, const Bytes& image) {
    if (!holdsThreadItems(image)) return image;
    const ProgramSummary summary = summariseProgramImage(image, Edition::Current);
    size_t threads = 0;
    size_t statements = 0;
    for (const StoreSummary& thread : summary.threads) {
        if (thread.statements == 0) continue;
        ++threads;
        statements += thread.statements;
    }
    if (threads != 0)
        std::fprintf(stderr, "lumio: note: %s: %zu threads with %zu statements are not written (a classic board has no threads)\n",
                     path.c_str(), threads, statements);
    Program program;
    loadProgramImage(program, image, Edition::Classic);
    return buildProgramImage(program, Edition::Classic);
}

}  // namespace

int runRead(const Arguments& arguments) {
    const auto options = parseLinkOptions(arguments);
    if (!options) return usageError("read", options.error());
    if (options->rest.size() != 1) return usageError("read", "name one output file");
    const QString path = QString::fromStdString(options->rest[0]);
    linkApplication();
    LinkJob job(*options, 0);
    QByteArray image;
    QObject::connect(&job.link(), &DeviceLink::imageRead, &job, [&image](const QByteArray& bytes) { image = bytes; });
    job.finishOn(LinkOperation::ReadAll, QStringLiteral("read"), [&] {
        // Replaced atomically: a failed write never leaves half a file behind.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
            job.fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
            return;
        }
        std::fprintf(stderr, "read %lld bytes into %s\n", static_cast<long long>(image.size()), path.toUtf8().constData());
        job.succeed();
    });
    return job.run([&job] { job.link().readAll(); });
}

int runWrite(const Arguments& arguments) {
    const auto options = parseLinkOptions(arguments);
    if (!options) return usageError("write", options.error());
    Arguments files;
    bool verify = false;
    for (const std::string& argument : options->rest) {
        if (argument == "--verify") {
            verify = true;
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() != 1) return usageError("write", "name one program file");
    const auto file = readProgramFile(files[0], options->edition);
    if (!file) {
        if (file.error().error == FileError::Unreadable && file.error().io) {
            std::fprintf(stderr, "lumio: %s\n", describeFailure(*file.error().io).c_str());
        } else if (file.error().error == FileError::LengthField) {
            std::fprintf(stderr, "lumio: %s: refused: %s (the %s editor takes program images of %u to %u bytes)\n",
                         files[0].c_str(), fileErrorName(file.error().error),
                         options->edition == Edition::Classic ? "classic" : "current", unsigned{kMinProgramImage},
                         unsigned{maxProgramImage(options->edition)});
        } else {
            const UserMessage message = programFileMessage(file.error());
            std::fprintf(stderr, "lumio: %s: refused: %s%s\n", files[0].c_str(), fileErrorName(file.error().error),
                         message.text.empty() ? "" : (" (" + toUtf8(message.text) + ")").c_str());
        }
        return 2;
    }
    const Bytes image = options->edition == Edition::Classic ? classicImage(files[0], *file) : *file;
    linkApplication();
    LinkJob job(*options, 0);
    job.finishOn(LinkOperation::WriteAll, QStringLiteral("write"), [&job, verify] {
        if (!verify) job.succeed();
    });
    if (verify) {
        QObject::connect(&job.link(), &DeviceLink::verified, &job, [&job](bool ok, qint64, const QString& text) {
            if (ok) {
                std::fprintf(stderr, "%s\n", text.toUtf8().constData());
                job.succeed();
            } else {
                job.fail(text);
            }
        });
    }
    return job.run([&job, &image, verify] {
        job.link().writeAll(image, verify);
        // Refused before anything was sent (too large, empty): the message says why.
        if (job.link().operation() != LinkOperation::WriteAll) job.fail(job.lastMessage());
    });
}

}  // namespace lumio::cli
