/*
 * Drives one board link. Received bytes, the 100 ms timer and every command method hand input to
 * the DeviceSession, and run() carries out the effects it returns in order, mostly by emitting
 * signals. Both transports are made in the constructor. isNetwork(), read from the settings,
 * decides which transport state(), toggle() and send() use. A delayed rate change waits in
 * baudChange_, and closing or losing the link drops it.
 */
#include "link/device_link.h"

#include <variant>

#include "core/edition_profile.h"
#include "core/settings/baud_codes.h"
#include "core/text/gbk.h"
#include "link/qt_text.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"

namespace lumio {
namespace {

// Copies the bytes into a QByteArray, the type the transports and signals here take.
QByteArray toByteArray(ByteView bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace

// session_ is built from config_. This works because config_ is declared before session_, so it is
// already moved in.
DeviceLink::DeviceLink(DeviceSessionConfig config, QObject* parent)
    : QObject(parent),
      config_(std::move(config)),
      session_(config_),
      serial_(new SerialTransport(this)),
      tcp_(new TcpTransport(this)),
      tickTimer_(this),
      baudChange_(this) {
    // Both transports feed the same received and lost handlers, whatever the mode.
    connect(serial_, &Transport::received, this, &DeviceLink::onReceived);
    connect(tcp_, &Transport::received, this, &DeviceLink::onReceived);
    connect(serial_, &Transport::lost, this, &DeviceLink::onLost);
    connect(serial_, &SerialTransport::callFailed, this, &DeviceLink::onPortCallFailed);
    // Forwarded as is, signal to signal.
    connect(serial_, &SerialTransport::openFailed, this, &DeviceLink::openFailed);
    connect(tcp_, &Transport::lost, this, &DeviceLink::onLost);
    // The state signal comes before networkConnected, so listeners already see the new state when
    // told.
    connect(tcp_, &TcpTransport::connected, this, [this] {
        emitState();
        emit networkConnected();
    });
    connect(tcp_, &TcpTransport::connectFailed, this, [this](const QString& reason) {
        emitState();
        emit connectFailed(reason);
    });
    // The session's clock: each tick's effects are run like any others.
    connect(&tickTimer_, &QTimer::timeout, this, [this] { run(session_.tick()); });
    baudChange_.setSingleShot(true);
    // Reads pendingBaud_ when it fires, so the last value stored before then is the one applied.
    connect(&baudChange_, &QTimer::timeout, this, [this] { changeBaud(pendingBaud_); });
    // Ticking starts at construction, before any link is open.
    tickTimer_.start(kTickMilliseconds);
}

DeviceLink::~DeviceLink() = default;

// serialBaud_ is reset from the baud code, overriding an earlier setSerialBaud, so setSerialBaud
// must come after this. Nothing already open is changed.
void DeviceLink::setSettings(const LinkSettings& settings, const QString& serialPortName) {
    settings_ = settings;
    serialPortName_ = serialPortName;
    serialBaud_ = baudRateForCode(settings.baudCode);
}

// Updates config_ and the session together, so the two agree.
void DeviceLink::setModuleAddress(std::uint8_t address) {
    config_.moduleAddress = address;
    session_.setModuleAddress(address);
}

LinkState DeviceLink::state() const {
    // The mode comes from the settings, so in serial mode the TCP connection's state is not looked
    // at.
    if (!isNetwork()) return serial_->isOpen() ? LinkState::SerialOpen : LinkState::SerialClosed;
    if (tcp_->isOpen()) return LinkState::NetworkConnected;
    return tcp_->isConnecting() ? LinkState::NetworkConnecting : LinkState::NetworkDisconnected;
}

bool DeviceLink::isSerialOpen() const { return serial_->isOpen(); }
bool DeviceLink::isNetworkConnected() const { return tcp_->isOpen(); }

void DeviceLink::emitState() { emit stateChanged(state()); }

void DeviceLink::toggle() {
    if (isNetwork()) {
        // A connection still being made counts as up here, so the button ends the attempt.
        if (tcp_->isOpen() || tcp_->isConnecting()) {
            disconnectNetwork();
        } else {
            connectNetwork();
        }
    } else if (serial_->isOpen()) {
        closeSerial();
    } else {
        openSerial();
    }
}

bool DeviceLink::openSerial() {
    // Already open: reports success without a state signal.
    if (serial_->isOpen()) return true;
    const bool opened = serial_->open(serialPortName_, serialBaud_);
    // The state is emitted after a failed open too.
    emitState();
    return opened;
}

void DeviceLink::closeSerial() {
    // A delayed rate change is dropped before the port closes.
    baudChange_.stop();
    serial_->close();
    emitState();
}

void DeviceLink::connectNetwork() {
    // The stored address text is GBK and is converted first; the state emitted next reflects the
    // attempt just started.
    tcp_->connectTo(fromGbk(settings_.ipText), static_cast<std::uint16_t>(settings_.tcpPort));
    emitState();
}

void DeviceLink::disconnectNetwork() {
    tcp_->close();
    emitState();
}

// Closes both transports whatever the mode, and drops a pending rate change.
void DeviceLink::closeAll() {
    baudChange_.stop();
    serial_->close();
    tcp_->close();
    emitState();
}

// Applied now, unlike the session's ChangeBaud effect, which waits on baudChange_.
bool DeviceLink::changeBaud(std::uint32_t baud) { return serial_->changeBaud(baud); }

void DeviceLink::send(const Bytes& bytes) {
    if (isNetwork()) {
        tcp_->write(toByteArray(bytes));  // a dead connection drops them; the session's clock resends
        return;
    }
    // A closed port is opened on demand. If that fails, the bytes are dropped and openSerial's
    // state signal is the only trace.
    if (!serial_->isOpen() && !openSerial()) return;
    serial_->write(toByteArray(bytes));
}

void DeviceLink::onReceived(const QByteArray& bytes) {
    // A view over the received array, read within this call.
    run(session_.receive(ByteView(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

void DeviceLink::onLost(const QString& reason) {
    // The pending rate change is dropped, then listeners see the new state and linkLost, and only
    // then does the session's reaction run, so its operation-ended message comes last.
    baudChange_.stop();
    emitState();
    emit linkLost(reason);
    run(session_.linkLost());
}

void DeviceLink::onPortCallFailed(ClassicPortCall call, LinkFailure failure) {
    // Only editions whose profile shows port errors get the box; the others ignore the failure.
    if (!editionProfile(config_.edition).showsPortErrors) return;
    const UserMessage message = classicPortErrorMessage(call, failure, settings_.comIndex + 1);
    emit messageShown(fromGbk(message.text), fromGbk(message.caption));
}

void DeviceLink::run(const Effects& effects) {
    // Effects run one by one in the order the session returned them. A SendBytes may open the
    // serial port midway, which emits stateChanged between other effects.
    for (const Effect& effect : effects) {
        if (const auto* sendBytes = std::get_if<SendBytes>(&effect)) {
            send(sendBytes->bytes);
        } else if (const auto* message = std::get_if<ShowMessage>(&effect)) {
            emit messageShown(fromGbk(message->text), fromGbk(message->caption));
        } else if (const auto* note = std::get_if<ShowNote>(&effect)) {
            emit noteShown(fromGbk(note->text));
        } else if (const auto* progress = std::get_if<Progress>(&effect)) {
            emit progressChanged(progress->range, progress->position);
        } else if (const auto* status = std::get_if<TransferStatus>(&effect)) {
            emit transferStatus(*status);
        } else if (const auto* image = std::get_if<ImageRead>(&effect)) {
            emit imageRead(toByteArray(image->image));
        } else if (const auto* readBack = std::get_if<VerifyReadBack>(&effect)) {
            emit verifyReadBack(toByteArray(readBack->written), toByteArray(readBack->readBack), readBack->offset);
        } else if (const auto* report = std::get_if<OpenReport>(&effect)) {
            emit reportOpened(static_cast<int>(report->mode), toByteArray(report->frame), fromGbk(report->text));
        } else if (const auto* learned = std::get_if<CodeLearned>(&effect)) {
            emit codeLearned(learned->kind, toByteArray(learned->code));
        } else if (const auto* terminal = std::get_if<TerminalBytes>(&effect)) {
            emit terminalBytes(toByteArray(terminal->bytes));
        } else if (const auto* relay = std::get_if<RelayFrame>(&effect)) {
            emit relayFrame(toByteArray(relay->frame));
        } else if (const auto* reply = std::get_if<WizardReply>(&effect)) {
            emit wizardReply(toByteArray(reply->frame));
        } else if (const auto* change = std::get_if<ChangeBaud>(&effect)) {
            // Handed to changeBaudLater with its delay rather than applied here.
            changeBaudLater(change->baud, change->delayMilliseconds);
        } else if (const auto* confirm = std::get_if<ConfirmFirmware>(&effect)) {
            emit firmwareConfirmationAsked(fromGbk(confirm->chipName), fromGbk(confirm->source), confirm->size);
        } else if (const auto* ended = std::get_if<OperationEnded>(&effect)) {
            // An ended operation gives two signals, the short one first.
            emit operationEnded(ended->operation, ended->outcome);
            emit operationFinished(*ended);
        }
    }
}

// Each command passes straight to the session, and its effects are run before the call returns.
void DeviceLink::readAll(ReadOptions options) { run(session_.readAll(options)); }

void DeviceLink::writeAll(const Bytes& image, bool verify) { run(session_.writeAll(image, WriteOptions{verify})); }

void DeviceLink::cancel() { run(session_.cancel()); }

void DeviceLink::setClock(const std::tm& localTime) { run(session_.setClock(localTime)); }
void DeviceLink::readClock() { run(session_.readClock()); }
void DeviceLink::encrypt(const Bytes& password) { run(session_.encrypt(password)); }
void DeviceLink::decrypt(const Bytes& password) { run(session_.decrypt(password)); }
void DeviceLink::readAddress() { run(session_.readAddress()); }
void DeviceLink::writeAddress() { run(session_.writeAddress()); }
void DeviceLink::hardwareInfo() { run(session_.hardwareInfo()); }
void DeviceLink::hardwareInfo2() { run(session_.hardwareInfo2()); }
void DeviceLink::networkInfo() { run(session_.networkInfo()); }
void DeviceLink::identification() { run(session_.identification()); }
void DeviceLink::learnRemote(RemoteCodeKind kind) { run(session_.learnRemote(kind)); }

}  // namespace lumio
