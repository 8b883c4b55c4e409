/*
 * Runs the board search. BoardScanner::start makes one Line per serial port (only when the plan
 * has rates) and one per TCP endpoint, then starts them all, each on its own transport. A serial
 * Line reopens its port for each rate and runs a BoardProbe until a board answers or the rates run
 * out; a TCP Line connects once and probes once. Lines report through lineDone, which adds
 * finished probes to the progress, and lineFinished, which counts linesRunning_ down to
 * finished(). Line::finish is the only place a line calls lineFinished, and finished_ makes a line
 * end once.
 */
#include "link/board_scanner.h"

#include <QCollator>
#include <QSerialPortInfo>
#include <QTimer>
#include <algorithm>

#include "link/serial_transport.h"
#include "link/tcp_transport.h"

namespace lumio {
namespace {

// Copies the bytes into a QByteArray for the transport's write.
QByteArray bytesOf(const Bytes& bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }
// A view over the received array's storage, valid only while that array lives; the probe reads it
// within the handler.
ByteView viewOf(const QByteArray& bytes) { return ByteView(bytes.constData(), static_cast<size_t>(bytes.size())); }

}  // namespace

// A network board prints host:port; a serial board prints just its port name.
QString FoundBoard::where() const { return network ? QStringLiteral("%1:%2").arg(port).arg(tcpPort) : port; }

QStringList presentSerialPorts() {
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        // On Windows the short name (COM3) is what a port is opened with; elsewhere it is the full
        // device path.
        ports.push_back(info.portName());
#else
        ports.push_back(info.systemLocation());
#endif
    }
    QCollator collator;
    collator.setNumericMode(true);
    // Numeric mode sorts ttyS2 before ttyS10; duplicates are removed after sorting.
    std::sort(ports.begin(), ports.end(), collator);
    ports.removeDuplicates();
    return ports;
}

// One line of the search: a serial port tried at each rate in turn, or one TCP endpoint.
class BoardScanner::Line final : public QObject {
public:
    // A serial line keeps an open failure reported by the transport in openFailure_, for nextRate
    // to pass on.
    Line(BoardScanner& scanner, QString serialPort) : QObject(&scanner), scanner_(scanner), where_(std::move(serialPort)) {
        serial_ = new SerialTransport(this);
        connect(serial_, &SerialTransport::openFailed, this, [this](const QString& reason) { openFailure_ = reason; });
        wire(*serial_);
    }
    // A TCP line starts its probe only once the connection is up, and a failed connection gives
    // the line up.
    Line(BoardScanner& scanner, ScanEndpoint endpoint) : QObject(&scanner), scanner_(scanner), endpoint_(std::move(endpoint)) {
        where_ = QStringLiteral("%1:%2").arg(endpoint_.host).arg(endpoint_.port);
        tcp_ = new TcpTransport(this);
        connect(tcp_, &TcpTransport::connected, this, [this] { ask(); });
        connect(tcp_, &TcpTransport::connectFailed, this, [this](const QString& reason) { giveUp(reason); });
        wire(*tcp_);
    }

    // The line's share of total(): one for an endpoint, one per rate for a port.
    int probes() const { return tcp_ != nullptr ? 1 : static_cast<int>(scanner_.plan_.rates.size()); }

    void start() {
        if (tcp_ != nullptr) {
            // A TCP line announces itself with rate 0.
            emit scanner_.probing(where_, 0);
            tcp_->connectTo(endpoint_.host, endpoint_.port, scanner_.plan_.connectMilliseconds);
        } else {
            nextRate();
        }
    }

    // Ends quietly, without lineDone or lineFinished. BoardScanner::stop and the destructor end
    // lines this way without counting them.
    void stop() {
        if (finished_) return;
        wait_.stop();
        close();
        finished_ = true;
    }

private:
    // Shared by both kinds of line. A lost link gives the line up, and the single-shot timer ends
    // a probe that waited too long.
    void wire(Transport& transport) {
        connect(&transport, &Transport::received, this, [this](const QByteArray& bytes) { onReceived(bytes); });
        connect(&transport, &Transport::lost, this, [this](const QString& reason) { giveUp(reason); });
        wait_.setSingleShot(true);
        connect(&wait_, &QTimer::timeout, this, [this] {
            probe_.timedOut();
            conclude();
        });
    }

    Transport& transport() { return tcp_ != nullptr ? static_cast<Transport&>(*tcp_) : *serial_; }
    // The rate in use; 0 for TCP, which has none.
    std::uint32_t rate() const { return tcp_ != nullptr ? 0 : scanner_.plan_.rates[rateIndex_]; }

    void nextRate() {
        // Past the last rate, every probe was already counted by conclude, so finish adds nothing.
        if (rateIndex_ >= scanner_.plan_.rates.size()) {
            finish(0);
            return;
        }
        emit scanner_.probing(where_, rate());
        // Opened afresh at each rate: whatever the last rate left on the line is gone.
        serial_->close();
        openFailure_.clear();
        // If the open fails, openFailure_ is filled through the openFailed connection, so giveUp
        // reports this open's reason.
        if (!serial_->open(where_, rate())) {
            giveUp(openFailure_);
            return;
        }
        ask();
    }

    void ask() {
        // A fresh probe for each rate, so no state from the last rate's exchange carries over.
        probe_ = BoardProbe(scanner_.plan_.preambleIdentification);
        send(probe_.start());
    }

    void send(const Bytes& bytes) {
        transport().write(bytesOf(bytes));
        // Each send restarts the wait: the plan's answer time plus the time the exchange's bytes
        // take at this rate.
        wait_.start(scanner_.plan_.answerMilliseconds + static_cast<int>(lineMilliseconds(probe_.exchangeBytes(), rate())));
    }

    void onReceived(const QByteArray& bytes) {
        // Bytes that arrive while no probe is waiting, after a conclude or once stopped, are
        // ignored.
        if (finished_ || !wait_.isActive()) return;
        const Bytes next = probe_.receive(viewOf(bytes));
        // A probe stage may need a further request, and sending it restarts the wait.
        if (!next.empty()) send(next);
        if (probe_.stage() == ProbeStage::Done) conclude();
    }

    // The probe at this rate is over: a board, or the next rate.
    void conclude() {
        wait_.stop();
        // A board counts as found once the probe holds an address, whether the wait ran out or the
        // probe reached Done.
        if (const auto address = probe_.address()) {
            FoundBoard board;
            board.network = tcp_ != nullptr;
            board.port = board.network ? endpoint_.host : where_;
            board.tcpPort = endpoint_.port;
            board.rate = rate();
            board.address = *address;
            board.summary = probe_.summary();
            scanner_.boards_.push_back(board);
            emit scanner_.found(board);
            // Counts the current rate and every rate not yet tried. With four rates and a board at
            // index 1, one probe was counted before and three are counted here.
            finish(probes() - static_cast<int>(rateIndex_));
            return;
        }
        if (tcp_ != nullptr) {
            finish(1);
            return;
        }
        // No board at this rate: count one probe and try the next rate.
        ++rateIndex_;
        scanner_.lineDone(1);
        nextRate();
    }

    // The line cannot be searched (further): it counts its remaining probes as done.
    void giveUp(const QString& reason) {
        if (finished_) return;
        emit scanner_.unreachable(where_, reason);
        // Counts the probe under way and those not yet tried, so done_ still reaches total().
        finish(probes() - static_cast<int>(rateIndex_));
    }

    // stop runs first and sets finished_, so a second end of the same line does nothing; then the
    // scanner counts the probes and the line.
    void finish(int remainingProbes) {
        if (finished_) return;
        stop();
        scanner_.lineDone(remainingProbes);
        scanner_.lineFinished();
    }

    void close() {
        if (tcp_ != nullptr) tcp_->close();
        if (serial_ != nullptr) serial_->close();
    }

    BoardScanner& scanner_;
    QString where_;
    ScanEndpoint endpoint_;
    SerialTransport* serial_ = nullptr;
    TcpTransport* tcp_ = nullptr;
    QTimer wait_;
    BoardProbe probe_;
    QString openFailure_;
    size_t rateIndex_ = 0;
    bool finished_ = false;
};

BoardScanner::BoardScanner(ScanPlan plan, QObject* parent) : QObject(parent), plan_(std::move(plan)) {}

// Stops every line so their transports close; the lines themselves are the scanner's QObject
// children.
BoardScanner::~BoardScanner() {
    for (Line* line : lines_) line->stop();
}

// Ports times rates plus endpoints: 2 ports, 4 rates and 1 endpoint give 9.
int BoardScanner::total() const {
    return static_cast<int>(plan_.serialPorts.size() * static_cast<qsizetype>(plan_.rates.size()) +
                            static_cast<qsizetype>(plan_.endpoints.size()));
}

void BoardScanner::start() {
    if (running_) return;
    running_ = true;
    done_ = 0;
    // Results of a previous search are dropped.
    boards_.clear();
    // A search started again from a handler of the last one's finished(): its lines go once that returns.
    for (Line* line : lines_) line->deleteLater();
    lines_.clear();
    // Without rates a port has nothing to probe, so no serial lines are made and total() counts
    // only the endpoints.
    if (!plan_.rates.empty())
        for (const QString& port : plan_.serialPorts) lines_.push_back(new Line(*this, port));
    for (const ScanEndpoint& endpoint : plan_.endpoints) lines_.push_back(new Line(*this, endpoint));
    linesRunning_ = static_cast<int>(lines_.size());
    emit progressed(0, total());
    if (lines_.empty()) {
        running_ = false;
        emit finished();
        return;
    }
    // Every line starts before any can end (a refused connection, a port that cannot be opened), so
    // finished() never comes while lines are still being started.
    const std::vector<Line*> starting = lines_;
    // The extra count is released by the lineFinished call below. With two lines that both fail at
    // once, linesRunning_ goes 3, 2, 1, and then 0 there.
    ++linesRunning_;
    for (Line* line : starting) line->start();
    lineFinished();
}

void BoardScanner::stop() {
    // Stopping an idle scanner does nothing and emits no finished().
    if (!running_) return;
    for (Line* line : lines_) line->stop();
    running_ = false;
    // Zeroed because stopped lines never call lineFinished.
    linesRunning_ = 0;
    emit finished();
}

void BoardScanner::lineDone(int probes) {
    // Nothing is counted for zero probes or after the search has stopped.
    if (probes <= 0 || !running_) return;
    done_ += probes;
    emit progressed(done_, total());
}

void BoardScanner::lineFinished() {
    // Counts a line down; only the last line to finish ends the search.
    if (!running_ || --linesRunning_ > 0) return;
    running_ = false;
    emit finished();
}

}  // namespace lumio
