#pragma once
// BoardScanner: finds the boards on the serial ports and TCP endpoints it is given; `lumio scan` and the
// settings dialog's 搜索 both run it. Every line is searched on its own and all of them at once: a serial
// port at each rate of the plan in turn (opened afresh at each) until a board answers, a TCP endpoint
// once. What is asked is core's BoardProbe: the module address, then hardware report 1. Nothing is
// written to any board, and no port or address is touched that the plan does not name.
//
// Each probe waits the plan's answer time beyond the time the exchange takes on the line at that rate,
// so a slow rate is not given up before its reply could have crossed. A port that cannot be opened, or
// an endpoint that refuses the connection, is reported unreachable at once.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/link/board_probe.h"

namespace lumio {

inline constexpr int kScanAnswerMilliseconds = 300;
inline constexpr int kScanConnectMilliseconds = 3000;

struct ScanEndpoint {
    QString host;
    std::uint16_t port = 0;
};

struct ScanPlan {
    QStringList serialPorts;  // system names ("/dev/ttyUSB0", "COM3", a pseudo-terminal's path)
    std::vector<std::uint32_t> rates{kScanRates.begin(), kScanRates.end()};
    std::vector<ScanEndpoint> endpoints;
    int answerMilliseconds = kScanAnswerMilliseconds;  // per probe, beyond the line time
    int connectMilliseconds = kScanConnectMilliseconds;
    std::string preambleIdentification{kDefaultPreambleIdentification};
};

struct FoundBoard {
    bool network = false;
    QString port;  // serial: the port's system name; network: the host
    std::uint16_t tcpPort = 0;
    std::uint32_t rate = 0;  // serial only
    std::uint8_t address = 0;
    std::optional<BoardSummary> summary;  // nothing when the board did not send report 1

    // "/dev/ttyUSB0" or "127.0.0.1:6000".
    QString where() const;
};

// The serial ports present, by the names a port is opened with, in natural order (ttyS2 before ttyS10).
QStringList presentSerialPorts();

class BoardScanner final : public QObject {
    Q_OBJECT
public:
    explicit BoardScanner(ScanPlan plan, QObject* parent = nullptr);
    ~BoardScanner() override;

    // Starts every line; finished() follows once all are done (at once for an empty plan).
    void start();
    // Ends every probe at once and closes every port; finished() follows.
    void stop();
    bool isRunning() const { return running_; }
    // Probes the plan holds: ports × rates, plus the endpoints.
    int total() const;
    const QList<FoundBoard>& boards() const { return boards_; }

signals:
    // A probe starts: the line, and the rate (0 for a TCP endpoint).
    void probing(const QString& where, quint32 rate);
    void progressed(int done, int total);
    void found(const lumio::FoundBoard& board);
    // A port that cannot be opened, an endpoint that cannot be reached; `reason` in the user's words.
    void unreachable(const QString& where, const QString& reason);
    void finished();

private:
    class Line;
    friend class Line;
    void lineDone(int probes);
    void lineFinished();

    ScanPlan plan_;
    std::vector<Line*> lines_;  // children
    QList<FoundBoard> boards_;
    int done_ = 0;
    int linesRunning_ = 0;
    bool running_ = false;
};

}  // namespace lumio
