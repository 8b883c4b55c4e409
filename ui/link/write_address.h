#pragma once
// 写地址 gives every module on the line the address, and no board answers it: the 通信 entry and the
// classic relay test panel's own button both ask first and then say whether the command went out.
#include <QString>

namespace lumio {

class Prompter;

// "将把总线上所有模块的地址设为 %u（模块上电 10 秒内才接受新地址），继续吗？" with caption "警告";
// true for Yes.
bool confirmWriteAddress(Prompter& prompter, unsigned address);
// "写地址命令已发出：地址 %u", or, when the link was down, "写地址命令未发出：" and the link's state
// ("串口未连接", "网络已断开", ...).
QString writeAddressNote(unsigned address, bool sent, const QString& linkState);

}  // namespace lumio
