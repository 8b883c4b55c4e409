// lumio scan [--serial DEVICE...] [--baud N...] [--tcp HOST:PORT...] [--timeout S] [--preamble TEXT]
// [--json]: finds the boards on the serial ports named, and on the TCP endpoints named, or, when
// neither is named, on every serial port present; each serial port at each rate. Never an address that
// was not given. The search is the one the editor's 搜索 runs (BoardScanner); nothing is written to any
// board.
//
// One line per board on standard output, as it is found: the link options that reach it, a TAB, and
// what its hardware report 1 says, so that `lumio write F.zt5 $(lumio scan | head -1 | cut -f1)` writes
// the first board found:
//   --serial /dev/ttyUSB0 --baud 115200 --address 1	5.0内核 · 固件版本 16 · 程序空间 499999 字节
// Exit code 0 when a board was found, 1 when none was.
#include <QCoreApplication>
#include <QTimer>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/interrupt.h"
#include "apps/cli/link_app.h"
#include "apps/cli/link_job.h"
#include "apps/cli/link_options.h"
#include "apps/cli/progress_lines.h"
#include "apps/cli/terminal_io.h"
#include "core/settings/link_settings.h"
#include "core/text/json_writer.h"
#include "link/board_scanner.h"

namespace lumio::cli {
namespace {

constexpr double kShortestTimeout = 0.05;
constexpr double kLongestTimeout = 60;

struct ScanOptions {
    ScanPlan plan;
    bool json = false;
    bool portsNamed = false;
};

std::optional<double> parseSeconds(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value < kShortestTimeout || value > kLongestTimeout) return std::nullopt;
    return value;
}

std::expected<ScanOptions, std::string> parseScanOptions(const Arguments& arguments) {
    ScanOptions options;
    options.plan.rates.clear();
    std::optional<std::string> preamble;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--json") {
            options.json = true;
            continue;
        }
        const bool takesValue = argument == "--serial" || argument == "--baud" || argument == "--tcp" ||
                                argument == "--timeout" || argument == "--preamble";
        if (!takesValue) return std::unexpected("unexpected argument '" + argument + "'");
        if (index + 1 >= arguments.size()) return std::unexpected(argument + " needs a value");
        const std::string& value = arguments[++index];
        const std::string bad = "bad value for " + argument + ": '" + value + "'";
        if (argument == "--serial") {
            if (value.empty()) return std::unexpected(bad);
            options.plan.serialPorts.push_back(QString::fromStdString(value));
            options.portsNamed = true;
        } else if (argument == "--baud") {
            std::uint32_t baud = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), baud);
            if (value.empty() || error != std::errc{} || end != value.data() + value.size() || baud == 0 || baud > 4000000)
                return std::unexpected(bad);
            options.plan.rates.push_back(baud);
        } else if (argument == "--tcp") {
            const auto link = parseTcpEndpoint(value);
            if (!link) return std::unexpected(link.error());
            options.plan.endpoints.push_back({QString::fromStdString(link->tcpHost), link->tcpPort});
        } else if (argument == "--timeout") {
            const auto seconds = parseSeconds(value);
            if (!seconds) return std::unexpected(bad + " (seconds, 0.05..60)");
            options.plan.answerMilliseconds = static_cast<int>(std::lround(*seconds * 1000));
        } else {
            if (const auto problem = preambleProblem(value)) return std::unexpected(bad + ": " + *problem);
            preamble = value;
        }
    }
    if (options.plan.rates.empty()) options.plan.rates.assign(kScanRates.begin(), kScanRates.end());
    // The identification text report 1 is asked with: --preamble, else the settings file's.
    options.plan.preambleIdentification = preamble ? *preamble : workingDirectorySettings().preambleIdentification;
    return options;
}

// The link options that reach `board`, as lumio's device commands take them.
QString linkOptionsOf(const FoundBoard& board) {
    const QString link = board.network ? QStringLiteral("--tcp %1").arg(board.where())
                                       : QStringLiteral("--serial %1 --baud %2").arg(board.where()).arg(board.rate);
    return QStringLiteral("%1 --address %2").arg(link).arg(board.address);
}

QString reportText(const FoundBoard& board, const std::string& identification) {
    if (board.summary) return fromGbk(boardSummaryText(*board.summary));
    return QStringLiteral("(no hardware report: the board may expect another identification text than '%1')")
        .arg(QString::fromStdString(identification));
}

void printJson(const QList<FoundBoard>& boards) {
    JsonWriter json;
    json.beginArray();
    for (const FoundBoard& board : boards) {
        json.beginObject();
        json.key("link").string(board.network ? "tcp" : "serial");
        if (board.network) {
            json.key("host").string(board.port.toStdString()).key("port").number(board.tcpPort).key("rate").null();
        } else {
            json.key("device").string(board.port.toStdString()).key("rate").number(board.rate);
        }
        json.key("address").number(board.address).key("report");
        if (board.summary) {
            json.beginObject()
                .key("kernel")
                .number(board.summary->kernel)
                .key("firmwareVersion")
                .number(board.summary->firmwareVersion)
                .key("programSpace")
                .number(board.summary->programSpace)
                .endObject();
        } else {
            json.null();
        }
        json.endObject();
    }
    json.endArray();
    const std::string text = json.text();
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int runScan(const Arguments& arguments) {
    auto options = parseScanOptions(arguments);
    if (!options) return usageError("scan", options.error());
    linkApplication();
    // Only what is named on the command line; with nothing named, the serial ports present. Never an
    // address guessed.
    if (!options->portsNamed && options->plan.endpoints.empty()) options->plan.serialPorts = presentSerialPorts();
    if (options->plan.serialPorts.isEmpty() && options->plan.endpoints.empty()) {
        std::fprintf(stderr, "lumio: no board found: there is no serial port (name one with --serial, or a board's network "
                             "address with --tcp)\n");
        return kFailedExitCode;
    }

    BoardScanner scanner(options->plan);
    ProgressLines* progress = nullptr;
    if (isTerminal(stderr) && prepareTerminalProgress(stderr)) progress = new ProgressLines(stderr, 1, &scanner);
    auto printError = [&](const QString& line) {
        if (progress != nullptr) progress->clear();
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::fflush(stderr);
    };
    const std::string identification = options->plan.preambleIdentification;
    QObject::connect(&scanner, &BoardScanner::found, &scanner, [&](const FoundBoard& board) {
        if (options->json) return;
        // The board's line takes the place of the progress line, which comes back below it.
        if (progress != nullptr) progress->clear();
        std::printf("%s\t%s\n", linkOptionsOf(board).toUtf8().constData(), reportText(board, identification).toUtf8().constData());
        std::fflush(stdout);
    });
    QObject::connect(&scanner, &BoardScanner::unreachable, &scanner, [&](const QString& where, const QString& reason) {
        printError(QStringLiteral("lumio: note: %1: %2").arg(where, reason));
    });
    QString probing;
    QObject::connect(&scanner, &BoardScanner::probing, &scanner, [&](const QString& where, quint32 rate) {
        probing = rate != 0 ? QStringLiteral("%1 %2").arg(where).arg(rate) : where;
    });
    QObject::connect(&scanner, &BoardScanner::progressed, &scanner, [&](int done, int total) {
        if (progress != nullptr)
            progress->set(0, progressBar(static_cast<quint32>(done), static_cast<quint32>(total)) +
                                 QStringLiteral("搜索 %1/%2 · %3").arg(done).arg(total).arg(probing));
    });
    QObject::connect(&scanner, &BoardScanner::finished, &scanner, [] { QCoreApplication::exit(0); });

    bool cancelled = false;
    QTimer interruptPoll;
    QObject::connect(&interruptPoll, &QTimer::timeout, &scanner, [&] {
        if (!interrupted() || cancelled) return;
        cancelled = true;
        scanner.stop();
    });
    interruptPoll.start(kInterruptPollMilliseconds);
    scanner.start();
    if (scanner.isRunning()) QCoreApplication::exec();
    // The search's progress is gone with the search: what stays is what it found.
    if (progress != nullptr) progress->clear();
    const QList<FoundBoard>& boards = scanner.boards();
    if (options->json) printJson(boards);
    std::fflush(stdout);
    if (cancelled) {
        printError(QStringLiteral("lumio: scan cancelled (%1 found so far)").arg(boards.size()));
        return kCancelledExitCode;
    }
    if (boards.isEmpty()) {
        const auto counted = [](qsizetype count, const char* what) {
            return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(what)).arg(count == 1 ? "" : "s");
        };
        QStringList searched;
        if (!options->plan.serialPorts.isEmpty())
            searched.push_back(counted(options->plan.serialPorts.size(), "serial port") + QStringLiteral(" at ") +
                               counted(static_cast<qsizetype>(options->plan.rates.size()), "rate"));
        if (!options->plan.endpoints.empty())
            searched.push_back(counted(static_cast<qsizetype>(options->plan.endpoints.size()), "TCP endpoint"));
        printError(QStringLiteral("lumio: no board found (%1; each asked for %2 ms)")
                       .arg(searched.join(QStringLiteral(", ")))
                       .arg(options->plan.answerMilliseconds));
        return kFailedExitCode;
    }
    return kSucceededExitCode;
}

}  // namespace lumio::cli
