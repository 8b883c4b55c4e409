// lumio relay with a link (lumio-device): sends the command wizard's frame as the wizard does
// (WizardSend, the bytes as they are) and prints the relay board's answer, its status frame and the
// channels it reports closed. Commands without a reply end once the frame is out.
#include <QTimer>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/link_app.h"
#include "apps/cli/link_job.h"
#include "apps/cli/relay_request.h"
#include "core/link/relay_panel_status.h"
#include "core/link/wizard_reply.h"

namespace lumio::cli {
namespace {

// A relay board answers at once; this bounds the wait for one that is absent.
// Commands without a reply: time for the frame to leave the program's buffers before the link closes.
constexpr int kSendGraceMilliseconds = 200;

ByteView viewOf(const QByteArray& bytes) { return ByteView(bytes.constData(), static_cast<size_t>(bytes.size())); }

}  // namespace

int runRelayOnLink(const Arguments& arguments) {
    const auto invocation = parseRelayArguments(arguments);
    if (!invocation) return usageError("relay", invocation.error());
    const auto frame = composeRelayFrame(invocation->request);
    if (!frame) return usageError("relay", frame.error());
    if (invocation->dryRun) return usageError("relay", "lumio-device sends: run --dry-run through lumio");
    if (const std::string note = relayIntervalNote(invocation->request); !note.empty())
        std::fprintf(stderr, "lumio: %s\n", note.c_str());
    LinkJob::print(QString::fromStdString(wizardFrameText(*frame)));

    const std::uint8_t address = invocation->request.address;
    const bool expectsReply = wizardExpectsReply(invocation->request);
    linkApplication();
    // The wait is bounded here, not by the job: the wizard sends no attention preamble, so an absent
    // answer says nothing about the identification text that the job's own message names.
    LinkOptions options = invocation->link;
    const int seconds = options.timeoutSeconds != 0 ? options.timeoutSeconds : kWizardReplySeconds;
    options.timeoutSeconds = 0;
    LinkJob job(options, 0);
    job.setEchoMessages(false);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &job, [&job, address, seconds] {
        job.fail(QStringLiteral("no answer from the relay board at address %1 within %2 s").arg(address).arg(seconds));
    });
    deadline.start(seconds * 1000);

    if (expectsReply) {
        // The first frame that answers the send: a relay board's status frame, or a CRC frame from a
        // board that is no relay board.
        QObject::connect(&job.link(), &DeviceLink::wizardReply, &job, [&job, address](const QByteArray& reply) {
            const QString hex = QString::fromStdString(hexPairs(viewOf(reply)));
            const RelayPanelReply status = readRelayPanelReply(viewOf(reply), address);
            if (!status.channelStates) {
                job.fail(QStringLiteral("the answer %1 is not the status of the relay board at address %2").arg(hex).arg(address));
                return;
            }
            LinkJob::print(hex);
            LinkJob::print(QString::fromStdString(relayStatesText(*status.channelStates)));
            job.succeed();
        });
    }
    const int code = job.run([&job, &frame, expectsReply] {
        job.link().sendWizardBytes(*frame);
        if (expectsReply) return;
        QTimer::singleShot(kSendGraceMilliseconds, &job, [&job] { job.succeed(); });
    });
    if (!expectsReply && code == 0) {
        const WizardOperation operation = invocation->request.operation;
        const bool addressCommand =
            operation == WizardOperation::BroadcastAddress || operation == WizardOperation::ChangeAddress;
        std::fprintf(stderr, "%s\n", addressCommand ? "sent (the board does not answer this command)" : "sent (no reply asked)");
    }
    return code;
}

}  // namespace lumio::cli
