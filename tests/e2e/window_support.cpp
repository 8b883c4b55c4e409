/*
 * Implements the helpers shared by window tests against the simulator. WindowTestBase creates and
 * destroys each test's folder, simulator, prompter and window. The free functions write a settings
 * file and open a window on it, press connect, and read back what the scripted prompter recorded.
 * Each waiting helper polls through waitUntil with a time limit, so the event loop keeps running
 * while it waits.
 */
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/window_support.h"

#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "tests/e2e/wait_until.h"
#include "ui/app/main_window.h"
#include "ui/app/settings_store.h"

namespace lumio::test {

using lumio::testing::Prompt;
using lumio::testing::ScriptedPrompter;

void WindowTestBase::makeParts() {
    folder_ = std::make_unique<QTemporaryDir>();
    sim_ = std::make_unique<SimProcess>();
    prompter_ = std::make_unique<ScriptedPrompter>();
}

void WindowTestBase::clearParts() {
    // The window is reset first, before the prompter whose address it was given and the folder
    // that holds its settings file.
    window_.reset();
    sim_.reset();
    prompter_.reset();
    folder_.reset();
}

std::unique_ptr<CMy1Dlg> openNetworkWindow(Edition edition, const QString& settingsPath, std::uint16_t tcpPort,
                                           Prompter& prompter, const QString& extraSettings) {
    const QString settings =
        QStringLiteral("[canshu_v2]\r\ncom_or_tcp=1\r\nsocket_port=%1\r\nip=127.0.0.1\r\n").arg(tcpPort) + extraSettings;
    // A failed write returns nullptr rather than a window on absent or stale settings, and callers
    // check for it.
    if (!writeFile(settingsPath, settings.toUtf8())) return nullptr;
    auto window = std::make_unique<CMy1Dlg>(edition, nullptr, SettingsStore(settingsPath));
    window->setPrompter(&prompter);
    return window;
}

bool connectNetwork(CMy1Dlg& window) {
    auto* button = qobject_cast<QPushButton*>(window.control(1008));
    button->click();
    // The button's caption is the only sign of a connection checked here; if it never changes, the
    // helper returns false after 5 s.
    return waitUntil([button] { return button->text() == QString::fromUtf8("网络已连接"); }, 5000);
}

bool informed(const ScriptedPrompter& prompter, const QString& message) {
    for (const Prompt& prompt : prompter.prompts)
        if (prompt.kind == Prompt::Inform && prompt.text == message) return true;
    return false;
}

bool waitInformed(const ScriptedPrompter& prompter, const QString& message, int milliseconds) {
    return waitUntil([&] { return informed(prompter, message); }, milliseconds);
}

bool waitWrittenAndVerified(const ScriptedPrompter& prompter, int milliseconds) {
    const QString verified = QString::fromUtf8("全部数据已写入！\n校验通过");
    return waitUntil([&] {
        // startsWith rather than equality, because text may follow 校验通过 on the same box.
        return std::ranges::any_of(prompter.prompts, [&](const Prompt& prompt) { return prompt.text.startsWith(verified); });
    }, milliseconds);
}

QString promptsText(const ScriptedPrompter& prompter) {
    QStringList lines;
    for (const Prompt& prompt : prompter.prompts) lines << prompt.caption + QStringLiteral(": ") + prompt.text;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace lumio::test
