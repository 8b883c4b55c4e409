/*
 * Builds the two texts of 写地址: the Yes/No question, captioned 警告, asked before every module on the
 * line takes the address, and the status note saying whether the command went out.
 */
#include "ui/link/write_address.h"

#include "ui/app/prompter.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

bool confirmWriteAddress(Prompter& prompter, unsigned address) {
    return prompter.askYesNo(text("将把总线上所有模块的地址设为 %1（模块上电 10 秒内才接受新地址），继续吗？").arg(address),
                             text("警告"));
}

QString writeAddressNote(unsigned address, bool sent, const QString& linkState) {
    return sent ? text("写地址命令已发出：地址 %1").arg(address) : text("写地址命令未发出：%1").arg(linkState);
}

}  // namespace lumio
