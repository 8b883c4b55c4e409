// lumio read OUT.zt5 and lumio write FILE [--verify] [--report FILE.csv]: the whole program between a file
// and a board, or several boards at once (board_writes.h).
#include <cstdio>

#include "apps/cli/board_writes.h"
#include "apps/cli/commands.h"
#include "apps/cli/file_arguments.h"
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
    const std::string path = options->rest[0];
    // Found before the board is asked for anything.
    if (const auto unwritable = unwritableReason(path)) return argumentError(*unwritable);
    linkApplication();
    LinkJob job(*options, 0);
    job.setCancelText(QStringLiteral("read cancelled: %1 is unchanged").arg(QString::fromStdString(path)));
    QByteArray image;
    QObject::connect(&job.link(), &DeviceLink::imageRead, &job, [&image](const QByteArray& bytes) { image = bytes; });
    job.finishOn(LinkOperation::ReadAll, QStringLiteral("read"), [&] {
        // Replaced atomically: a failed write never leaves half a file behind.
        const auto written = writeFileAtomically(path, ByteView(image.constData(), static_cast<size_t>(image.size())));
        if (!written) {
            job.fail(QString::fromStdString(describeFailure(written.error())));
            return;
        }
        std::fprintf(stderr, "read %lld bytes into %s\n", static_cast<long long>(image.size()), path.c_str());
        job.succeed();
    });
    return job.run([&job] { job.link().readAll(); });
}

int runWrite(const Arguments& arguments) {
    const auto options = parseLinkOptions(arguments, LinkCount::Several);
    if (!options) return usageError("write", options.error());
    Arguments files;
    bool verify = false;
    std::string reportPath;
    for (size_t index = 0; index < options->rest.size(); ++index) {
        const std::string& argument = options->rest[index];
        if (argument == "--verify") {
            verify = true;
        } else if (argument == "--report") {
            if (index + 1 >= options->rest.size()) return usageError("write", "--report needs a FILE.csv");
            reportPath = options->rest[++index];
        } else if (startsWith(argument, "-") && argument.size() > 1) {
            return usageError("write", "unknown option '" + argument + "'");
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() != 1) return usageError("write", "name one program file");
    if (const auto unreadable = unreadableReason(files[0])) return argumentError(*unreadable);
    if (!reportPath.empty())
        if (const auto unwritable = unwritableReason(reportPath)) return argumentError(*unwritable);
    const auto file = readProgramFile(files[0], options->edition);
    if (!file) return reportFileFailure(files[0], file.error(), FileKind::Program);
    const Bytes image = options->edition == Edition::Classic ? classicImage(files[0], *file) : *file;
    linkApplication();
    if (options->links.size() > 1 || !reportPath.empty()) return writeBoards(*options, image, verify, reportPath);
    LinkJob job(*options, 0);
    // One end for the whole write: with --verify it comes after the read-back, with its verdict in the
    // board's message ("全部数据已写入！" and the verdict line). A refused image (too large, empty) ends
    // it before anything is sent.
    job.finishOn(LinkOperation::WriteAll, QStringLiteral("write"), [&job] { job.succeed(); });
    return job.run([&job, &image, verify] { job.link().writeAll(image, verify); });
}

}  // namespace lumio::cli
