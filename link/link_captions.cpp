/*
 * Maps each link state to the connect button's caption; the switch names every enumerator without
 * a default, and the two network states that are not connected fall through to one shared return.
 */
#include "link/link_captions.h"

namespace lumio {

QString linkCaption(LinkState state) {
    switch (state) {
    case LinkState::SerialClosed: return QStringLiteral("串口未连接");
    case LinkState::SerialOpen: return QStringLiteral("串口已打开");
    case LinkState::NetworkConnected: return QStringLiteral("网络已连接");
    case LinkState::NetworkDisconnected:
    case LinkState::NetworkConnecting: break;
    }
    return QStringLiteral("网络已断开");
}

QString connectFailedText() { return QStringLiteral("建立连接失败"); }

}  // namespace lumio
