/*
 * Wraps a QTcpSocket as a Transport with two flags: connecting_ while an attempt runs and up_ once
 * connected. connectTo arms a single-shot timer. Whichever comes first settles the attempt: the
 * connected signal, a socket error or the timer. failConnect's connecting_ check turns the later
 * ones into no-ops. Once connected, an error or a disconnect goes through onDisconnected, whose
 * up_ check lets lost() fire once.
 */
#include "link/tcp_transport.h"

#include "link/link_diagnostics.h"

namespace lumio {
namespace {

// The system's own text of a failure: one line on the standard error stream, never on screen.
void logSystemText(const QString& line) { linkDiagnostic(DiagnosticStream::Error, line); }

}  // namespace

// Socket errors not listed, UnknownSocketError included, become Other.
LinkFailure linkFailureOf(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return LinkFailure::ConnectionRefused;
    case QAbstractSocket::RemoteHostClosedError: return LinkFailure::ConnectionClosed;
    case QAbstractSocket::HostNotFoundError: return LinkFailure::HostNotFound;
    // Qt reports an unreachable host or network (and a pulled cable) as a network error.
    case QAbstractSocket::NetworkError: return LinkFailure::HostUnreachable;
    case QAbstractSocket::SocketAccessError: return LinkFailure::NoPermission;
    case QAbstractSocket::SocketResourceError: return LinkFailure::SystemResources;
    case QAbstractSocket::SocketTimeoutError: return LinkFailure::TimedOut;
    default: break;
    }
    return LinkFailure::Other;
}

TcpTransport::TcpTransport(QObject* parent) : Transport(parent), socket_(this), connectTimer_(this) {
    connectTimer_.setSingleShot(true);
    // The interval is the timeout given to connectTo, so with the default the text reads "no
    // answer within 3000 ms".
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
        failConnect(LinkFailure::TimedOut, QStringLiteral("no answer within %1 ms").arg(connectTimer_.interval()));
    });
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        connectTimer_.stop();
        connecting_ = false;
        up_ = true;
        // LowDelayOption disables Nagle's algorithm, so small frames are sent at once instead of
        // being held back to be combined.
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit connected();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] {
        const QByteArray bytes = socket_.readAll();
        if (!bytes.isEmpty()) emit received(bytes);
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, &TcpTransport::onError);
    connect(&socket_, &QTcpSocket::disconnected, this, &TcpTransport::onDisconnected);
}

void TcpTransport::connectTo(const QString& host, std::uint16_t port, int timeoutMilliseconds) {
    // close() clears up_ before it aborts, so a disconnected signal from dropping the old
    // connection finds up_ false and emits no lost().
    close();
    connecting_ = true;
    connectTimer_.start(timeoutMilliseconds);
    socket_.connectToHost(host, port);
}

bool TcpTransport::isOpen() const { return up_; }

bool TcpTransport::write(const QByteArray& bytes) {
    if (!up_) return false;
    return socket_.write(bytes) == bytes.size();
}

void TcpTransport::close() {
    connectTimer_.stop();
    connecting_ = false;
    up_ = false;
    // Both flags are cleared before abort, so an error or disconnected signal raised by abort
    // finds them false and does nothing.
    socket_.abort();
}

void TcpTransport::failConnect(LinkFailure failure, const QString& systemText) {
    if (!connecting_) return;
    connecting_ = false;
    connectTimer_.stop();
    // Aborting drops the half-open socket, so no connected signal can follow the reported failure.
    socket_.abort();
    logSystemText(QStringLiteral("建立连接失败 (%1)").arg(systemText));
    emit connectFailed(linkFailureWords(failure));
}

void TcpTransport::onError(QAbstractSocket::SocketError error) {
    if (connecting_) {
        failConnect(linkFailureOf(error), socket_.errorString());
        return;
    }
    // An error after connecting counts as the link going away; if disconnected follows as well,
    // up_ is already false and nothing repeats.
    onDisconnected();
}

void TcpTransport::onDisconnected() {
    // Guards against a double report from both errorOccurred and disconnected, and against signals
    // raised during close().
    if (!up_) return;
    up_ = false;
    // A peer that closed in order reports no error; it is still the other end going away.
    const QAbstractSocket::SocketError error = socket_.error();
    const LinkFailure failure =
        error == QAbstractSocket::UnknownSocketError ? LinkFailure::ConnectionClosed : linkFailureOf(error);
    logSystemText(QStringLiteral("网络连接已断开 (%1)")
                   .arg(error == QAbstractSocket::UnknownSocketError ? QStringLiteral("closed by the other end")
                                                                     : socket_.errorString()));
    socket_.abort();
    emit lost(linkFailureWords(failure));
}

}  // namespace lumio
