/*
 * Turns a LinkFailure into the GBK message shown to the user. Each serial port or network failure
 * kind has its own fixed text.
 */
#include "core/link/link_failure.h"

#include "core/text/gbk.h"

namespace lumio {

std::string linkFailureText(LinkFailure failure) {
    switch (failure) {
        case LinkFailure::DeviceRemoved: return toGbk("设备已拔出或断开");
        case LinkFailure::PortNotFound: return toGbk("找不到该串口，请检查端口名称和连线");
        case LinkFailure::PortUnavailable: return toGbk("端口被占用或没有权限打开端口，请关闭占用它的程序或检查权限");
        case LinkFailure::SettingsRefused: return toGbk("端口不接受所设的参数（波特率等）");
        case LinkFailure::ConnectionRefused: return toGbk("目标拒绝连接，请检查IP地址、端口和目标板的网络设置");
        case LinkFailure::ConnectionClosed: return toGbk("目标已断开连接（目标板断电、重启或被其他程序占用）");
        case LinkFailure::HostNotFound: return toGbk("找不到目标地址，请检查IP地址");
        case LinkFailure::HostUnreachable: return toGbk("无法到达目标，请检查网线和网络设置");
        case LinkFailure::NoPermission: return toGbk("没有权限建立网络连接");
        case LinkFailure::TimedOut: return toGbk("目标无应答，连接超时");
        case LinkFailure::SystemResources: return toGbk("系统资源不足");
        // Other, and any value outside the enumerators, falls through to the general
        // communication-error text below.
        case LinkFailure::Other: break;
    }
    return toGbk("通信出错");
}

}  // namespace lumio
