// lumio clock, address, info, lock and unlock: the single-reply device commands.
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <optional>

#include "apps/cli/commands.h"
#include "apps/cli/file_arguments.h"
#include "apps/cli/interrupt.h"
#include "apps/cli/link_app.h"
#include "apps/cli/link_job.h"
#include "apps/cli/terminal_io.h"
#include "core/link/link_texts.h"
#include "core/text/gbk.h"

namespace lumio::cli {
namespace {

// A board that has not answered a single request by then is taken as absent.
constexpr int kSingleReplySeconds = 10;

// The one flag a command takes beyond the link options; an error text for anything else.
std::optional<std::string> extraArguments(const Arguments& rest, const Arguments& allowed) {
    // Every argument must be one of `allowed`, and repeats pass, so 'clock --set --set' counts as
    // a single set.
    for (const std::string& argument : rest) {
        if (std::find(allowed.begin(), allowed.end(), argument) == allowed.end())
            return "unexpected argument '" + argument + "'";
    }
    return std::nullopt;
}

// Prints the board's answer to standard output and ends the job successfully.
void printAndSucceed(LinkJob& job, const QString& answer) {
    LinkJob::print(answer);
    job.succeed();
}

}  // namespace

int runClock(const Arguments& arguments) {
    const auto options = parseLinkOptions(arguments);
    if (!options) return usageError("clock", options.error());
    if (const auto error = extraArguments(options->rest, {"--set"})) return usageError("clock", *error);
    // After the check above, any remaining argument can only be --set.
    const bool set = !options->rest.empty();
    linkApplication();
    LinkJob job(*options, kSingleReplySeconds);
    job.setEchoMessages(false);
    // Stays empty unless --set runs; the finish callback compares the read-back time only when it
    // holds a value.
    std::optional<std::time_t> sentAt;
    job.finishOn(LinkOperation::ReadClock, QStringLiteral("reading the clock"), [&job, &sentAt] {
        const QString answer = job.lastMessage();
        // The board does not acknowledge a set clock: the time read back right after must be the one sent.
        if (sentAt && !clockShowsTimeBetween(gbkOf(answer), *sentAt, std::time(nullptr))) {
            job.fail(QStringLiteral("the board did not take the time it was sent: %1").arg(answer));
            return;
        }
        printAndSucceed(job, answer);
    });
    return job.run([&job, set, &sentAt] {
        if (set) {
            // Taken just before the set request, so the read-back check accepts any time from this
            // second up to the moment the reply is handled.
            sentAt = std::time(nullptr);
            job.link().setClock(*std::localtime(&*sentAt));
        }
        // readClock runs either way: with --set it confirms the new time, and without it it is the
        // whole command.
        job.link().readClock();
    });
}

int runAddress(const Arguments& arguments) {
    const auto options = parseLinkOptions(arguments);
    if (!options) return usageError("address", options.error());
    std::optional<std::uint8_t> newAddress;
    // Accepts only '--set N' pairs, and a later pair replaces an earlier one. A trailing '--set'
    // with no value is reported as an unexpected argument.
    for (size_t index = 0; index < options->rest.size(); ++index) {
        if (options->rest[index] != "--set" || index + 1 >= options->rest.size())
            return usageError("address", "unexpected argument '" + options->rest[index] + "'");
        const std::string& value = options->rest[++index];
        char* end = nullptr;
        // Parsed in base 10. '300' fails the range check and '12x' leaves end at 'x'. An empty
        // value needs its own check, since strtoul returns 0 with end already at the terminator.
        const unsigned long number = std::strtoul(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || number > 255) return usageError("address", "bad address '" + value + "' (0..255)");
        newAddress = static_cast<std::uint8_t>(number);
    }
    linkApplication();
    LinkJob job(*options, kSingleReplySeconds);
    job.setEchoMessages(false);
    job.finishOn(LinkOperation::ReadAddress, QStringLiteral("reading the address"), [&job, newAddress] {
        const QString answer = job.lastMessage();
        // The reply must equal addressText for the new address, converted from GBK; anything else
        // is reported as the address not taken.
        if (newAddress && answer != fromGbk(addressText(*newAddress))) {
            job.fail(QStringLiteral("the board did not take address %1: %2").arg(*newAddress).arg(answer));
            return;
        }
        printAndSucceed(job, answer);
    });
    return job.run([&job, newAddress] {
        if (newAddress) {
            // Every module on the line takes the address (within ten seconds of its power-up); reading it
            // back confirms it.
            job.link().setModuleAddress(*newAddress);
            job.link().writeAddress();
        }
        job.link().readAddress();
    });
}

int runInfo(const Arguments& arguments) {
    const auto options = parseLinkOptions(arguments);
    if (!options) return usageError("info", options.error());
    int report = 1;
    const Arguments& rest = options->rest;
    // Only the exact forms '--report 1' and '--report 2' are accepted; with no arguments, report 1
    // is read.
    if (rest.size() == 2 && rest[0] == "--report" && (rest[1] == "1" || rest[1] == "2")) {
        report = rest[1] == "1" ? 1 : 2;
    } else if (!rest.empty()) {
        return usageError("info", "expected --report 1 or --report 2");
    }
    linkApplication();
    LinkJob job(*options, kSingleReplySeconds);
    job.setEchoMessages(false);
    // Success comes from this reportOpened handler, which prints the report; the finishOn callback
    // below is deliberately empty.
    QObject::connect(&job.link(), &DeviceLink::reportOpened, &job, [&job](int, const QByteArray&, const QString& text) {
        if (text.isEmpty()) {
            job.fail(QStringLiteral("the board's report is too short to show"));
            return;
        }
        QString plain = text;
        // Converts CRLF to LF and drops trailing newlines before printing.
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (plain.endsWith(QLatin1Char('\n'))) plain.chop(1);
        printAndSucceed(job, plain);
    });
    const LinkOperation operation = report == 1 ? LinkOperation::HardwareInfo : LinkOperation::HardwareInfo2;
    job.finishOn(operation, QStringLiteral("reading the report"), [] {});
    return job.run([&job, report] {
        if (report == 1) {
            job.link().hardwareInfo();
        } else {
            job.link().hardwareInfo2();
        }
    });
}

namespace {

// The password from --password-file (its first line) or typed at a prompt without echo; GBK like the
// editor sends it. Nothing when none could be had (the error is printed).
std::optional<Bytes> takePassword(const char* command, Arguments& rest, bool confirm) {
    std::string text;
    // The file takes precedence: with --password-file there is no prompt and no confirmation, even
    // for lock.
    const auto option = std::find(rest.begin(), rest.end(), "--password-file");
    if (option != rest.end()) {
        if (option + 1 == rest.end()) {
            usageError(command, "--password-file needs a value");
            return std::nullopt;
        }
        // An unreadable file is said as such, before the board is touched (not as a usage error).
        if (const auto unreadable = unreadableReason(*(option + 1))) {
            argumentError(*unreadable);
            return std::nullopt;
        }
        QFile file(QString::fromStdString(*(option + 1)));
        if (!file.open(QIODevice::ReadOnly)) {
            argumentError("cannot read " + *(option + 1) + ": " + file.errorString().toStdString());
            return std::nullopt;
        }
        // Only the first line is used. Trailing CR and LF are stripped, so a file with Windows
        // line endings gives the same password.
        text = file.readLine().toStdString();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Removes the option and its value from rest, so runPassword's check for leftover
        // arguments sees only what remains.
        rest.erase(option, option + 2);
    } else {
        const auto typed = readHiddenLine("password: ");
        // An interrupted prompt returns nothing without a message; runPassword reports the
        // cancellation.
        if (!typed && interrupted()) return std::nullopt;
        if (!typed) {
            usageError(command, "no password given");
            return std::nullopt;
        }
        // Asked only when confirm is set, which runPassword does for lock.
        if (confirm) {
            const auto again = readHiddenLine("password again: ");
            if (!again && interrupted()) return std::nullopt;
            if (!again || *again != *typed) {
                usageError(command, "the two passwords differ");
                return std::nullopt;
            }
        }
        text = *typed;
    }
    if (text.empty()) {
        usageError(command, "the password is empty");
        return std::nullopt;
    }
    // The conversion happens after the empty check, so runPassword's 100-byte limit applies to the
    // GBK bytes, not to the typed characters.
    return toGbk(text);
}

int runPassword(const char* command, const Arguments& arguments, bool lock) {
    auto options = parseLinkOptions(arguments);
    if (!options) return usageError(command, options.error());
    const auto password = takePassword(command, options->rest, lock);
    // Checked before the generic failure, so an interrupt exits with kCancelledExitCode rather
    // than kUsageExitCode; takePassword has already printed any other error.
    if (!password && interrupted()) {
        std::fprintf(stderr, "lumio: %s cancelled: nothing was sent\n", command);
        return kCancelledExitCode;
    }
    if (!password) return kUsageExitCode;
    if (!options->rest.empty()) return usageError(command, "unexpected argument '" + options->rest[0] + "'");
    if (password->size() > kPasswordLimit) return usageError(command, "the password is longer than 100 bytes");
    linkApplication();
    LinkJob job(*options, kSingleReplySeconds);
    job.setEchoMessages(false);
    const LinkOperation operation = lock ? LinkOperation::Encrypt : LinkOperation::Decrypt;
    // The exact reply that counts as success. Any other reply, or none, fails with that reply as
    // the message.
    const QString success = fromGbk(*passwordResultText(lock ? 0x0A : 0x0C));
    job.finishOn(operation, QString::fromLatin1(command), [&job, success] {
        if (job.lastMessage() == success) {
            printAndSucceed(job, success);
        } else {
            job.fail(job.lastMessage().isEmpty() ? QStringLiteral("the board gave no result") : job.lastMessage());
        }
    });
    return job.run([&job, &password, lock] {
        if (lock) {
            job.link().encrypt(*password);
        } else {
            job.link().decrypt(*password);
        }
    });
}

}  // namespace

// lock asks for the password twice and sends encrypt; unlock asks once and sends decrypt.
int runLock(const Arguments& arguments) { return runPassword("lock", arguments, true); }
int runUnlock(const Arguments& arguments) { return runPassword("unlock", arguments, false); }

}  // namespace lumio::cli
