/*
 * Drives a QSerialPort as a Transport. open applies fixed line settings, and readyRead forwards
 * each chunk. Port errors are sorted into a refused line setting, which only reports, or a lost
 * device. A loss sets losing_, which hides the port from isOpen, write and reads; a queued
 * dropLostPort then closes it and emits lost(). Failure reports go out through queued calls, so
 * callFailed and the close both run after the port's own notification has returned. changeBaud
 * drains the write queue with blocking waits before it switches the rate.
 */
#include "link/serial_transport.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include "link/link_diagnostics.h"

namespace lumio {
namespace {

// Bounds the whole drain in changeBaud; the budget is shared across every waitForBytesWritten call
// rather than given to each call.
constexpr int kDrainMilliseconds = 2000;

// Diagnostics of the serial port: single lines, never shown on screen.
void diagnostic(DiagnosticStream stream, const QString& line) { linkDiagnostic(stream, line); }

}  // namespace

SerialTransport::SerialTransport(QObject* parent) : Transport(parent), port_(this) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialTransport::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialTransport::onError);
}

SerialTransport::~SerialTransport() {
    // Cuts the port's signals to this object before closing, so no slot runs while the transport
    // is being destroyed.
    port_.disconnect(this);
    if (port_.isOpen()) port_.close();
}

bool SerialTransport::open(const QString& portName, std::uint32_t baud) {
    // An open port is not reconfigured: a different name or baud passed here is ignored.
    if (port_.isOpen()) return true;
    losing_ = false;
    port_.setPortName(portName);
    port_.setBaudRate(static_cast<qint32>(baud));
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        diagnostic(DiagnosticStream::Error, QStringLiteral("无法打开串口 %1 (%2)").arg(portName, port_.errorString()));
        emit openFailed(linkFailureWords(linkFailureOf(port_.error())));
        return false;
    }
    // Discards anything buffered in either direction, so bytes from before the open are never
    // forwarded.
    port_.clear(QSerialPort::AllDirections);
    return true;
}

// A port that is being dropped is still open at the Qt level; losing_ makes it read as closed
// until the queued close runs.
bool SerialTransport::isOpen() const { return port_.isOpen() && !losing_; }

bool SerialTransport::write(const QByteArray& bytes) {
    if (!isOpen()) return false;
    const qint64 written = port_.write(bytes);
    // A short count, including -1 on error, counts as a failure; the bytes that were not written
    // are not retried.
    if (written != bytes.size()) {
        diagnostic(DiagnosticStream::Error, QStringLiteral("写入串口失败，错误码：%1 (%2)").arg(static_cast<int>(port_.error())).arg(port_.errorString()));
        reportCall(ClassicPortCall::Write, linkFailureOf(port_.error()));
        return false;
    }
    return true;
}

void SerialTransport::close() {
    // Clearing losing_ makes a pending dropLostPort return early, so a close by the user emits no
    // lost().
    losing_ = false;
    if (port_.isOpen()) port_.close();
}

void SerialTransport::onReadyRead() {
    // Bytes that arrive after a loss was detected are left unread.
    if (losing_) return;
    const QByteArray bytes = port_.readAll();
    if (!bytes.isEmpty()) emit received(bytes);
}

std::optional<ClassicPortCall> classicPortCallOf(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::UnsupportedOperationError: return ClassicPortCall::SetState;
    case QSerialPort::ReadError: return ClassicPortCall::Read;
    case QSerialPort::WriteError: return ClassicPortCall::WriteResult;
    case QSerialPort::ResourceError: return ClassicPortCall::WaitEvent;
    default: return std::nullopt;
    }
}

// Enumerators not named here, together with NoError and UnknownError, map to Other.
LinkFailure linkFailureOf(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::DeviceNotFoundError: return LinkFailure::PortNotFound;
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError: return LinkFailure::PortUnavailable;
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::NotOpenError: return LinkFailure::DeviceRemoved;
    case QSerialPort::UnsupportedOperationError: return LinkFailure::SettingsRefused;
    case QSerialPort::TimeoutError: return LinkFailure::TimedOut;
    case QSerialPort::NoError:
    case QSerialPort::UnknownError: break;
    }
    return LinkFailure::Other;
}

// Each call queues exactly one callFailed, delivered after the caller (write or onError) has
// returned.
void SerialTransport::reportCall(ClassicPortCall call, LinkFailure failure) {
    // A message box opened inside the port's own notification would run the event loop there.
    QMetaObject::invokeMethod(this, [this, call, failure] { emit callFailed(call, failure); }, Qt::QueuedConnection);
}

void SerialTransport::onError(QSerialPort::SerialPortError error) {
    // Only read, resource and write errors fall through to the loss handling below; every other
    // kind, NoError included, returns without action.
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
        break;
    case QSerialPort::UnsupportedOperationError:
        // Line settings the device refused, while opening or later; the port is not lost by it.
        diagnostic(DiagnosticStream::Error, QStringLiteral("设置串口状态失败 (%1)").arg(port_.errorString()));
        reportCall(ClassicPortCall::SetState, linkFailureOf(error));
        return;
    default:
        return;
    }
    // A further error while a drop is pending, or an error on a closed port, is ignored, so a loss
    // is reported once.
    if (losing_ || !port_.isOpen()) return;
    diagnostic(DiagnosticStream::Error, QStringLiteral("读取串口失败，错误码：%1 (%2)").arg(static_cast<int>(error)).arg(port_.errorString()));
    const LinkFailure failure = linkFailureOf(error);
    // classicPortCallOf names a call for each of the three kinds that reach here, and it is queued
    // first, so callFailed arrives before lost().
    if (const auto call = classicPortCallOf(error)) reportCall(*call, failure);
    // Closing inside the port's own notification is not safe; the flag silences the flood until the
    // queued close runs.
    losing_ = true;
    // The reason words are captured by value, so the queued close reports the failure seen here.
    QMetaObject::invokeMethod(this, [this, reason = linkFailureWords(failure)] { dropLostPort(reason); }, Qt::QueuedConnection);
}

void SerialTransport::dropLostPort(const QString& reason) {
    if (!losing_) return;  // closed by the user meanwhile
    port_.close();
    losing_ = false;
    emit lost(reason);
}

bool SerialTransport::changeBaud(std::uint32_t baud) {
    if (!isOpen()) {
        diagnostic(DiagnosticStream::Error, QStringLiteral("串口未打开，无法设置波特率"));
        return false;
    }
    diagnostic(DiagnosticStream::Output, QStringLiteral("等待缓冲区数据发送完毕..."));
    QElapsedTimer waited;
    waited.start();
    // Each wait gets only what is left of the 2000 ms budget: after 1500 ms a wait gets 500 ms. A
    // wait that returns false ends the loop early.
    while (port_.bytesToWrite() > 0) {
        const qint64 left = kDrainMilliseconds - waited.elapsed();
        if (left <= 0 || !port_.waitForBytesWritten(static_cast<int>(left))) break;
    }
    // Bytes still queued after the drain leave the rate unchanged, and false is returned.
    if (port_.bytesToWrite() > 0) {
        diagnostic(DiagnosticStream::Error, QStringLiteral("等待数据发送超时，仍有 %1 字节未发送").arg(port_.bytesToWrite()));
        return false;
    }
    // The queue of the port object is empty; the driver's own buffer goes out before the rate changes.
    port_.flush();
    diagnostic(DiagnosticStream::Output, QStringLiteral("缓冲区数据已发送完毕，准备更改波特率..."));
    const qint32 oldBaud = port_.baudRate();
    if (!port_.setBaudRate(static_cast<qint32>(baud))) {
        diagnostic(DiagnosticStream::Error, QStringLiteral("设置波特率失败，错误码：%1").arg(static_cast<int>(port_.error())));
        return false;
    }
    port_.clear(QSerialPort::Input);
    diagnostic(DiagnosticStream::Output, QStringLiteral("波特率已从 %1 成功更改为 %2").arg(oldBaud).arg(baud));
    return true;
}

}  // namespace lumio
