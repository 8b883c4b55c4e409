/*
 * Connects the window's menu actions to the debug terminal, the command wizard and the firmware
 * upgrade, all over the link panel's DeviceLink, with DeviceToolLink passing the dialogs' ToolLink
 * calls on to that link. The terminal is created once as a child of the window and connected to
 * terminalBytes at creation; later calls only open it again. The wizard lives on the stack for one
 * modal run, connected to wizardReply only while it exists. An upgrade asks first, then sets up a
 * single handler for the board's confirmation question, then starts with the catalog from
 * editorFirmwareFolders.
 */
#include "ui/tools/tool_windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include "core/link/firmware_library.h"
#include "core/link/firmware_texts.h"
#include "link/device_link.h"
#include "ui/app/action_registry.h"
#include "ui/app/prompter.h"
#include "link/qt_text.h"
#include "ui/link/link_panel.h"
#include "ui/tools/command_wizard_dialog.h"
#include "ui/tools/terminal_dialog.h"

namespace lumio {

// Each call is passed straight to the DeviceLink.
void DeviceToolLink::openTerminal() { link_.openTerminal(); }
void DeviceToolLink::closeTerminal() { link_.closeTerminal(); }
void DeviceToolLink::sendTerminalBytes(const Bytes& bytes) { link_.sendTerminalBytes(bytes); }
void DeviceToolLink::sendWizardBytes(const Bytes& bytes) { link_.sendWizardBytes(bytes); }

// The window is the QObject parent, so this object is destroyed with it.
ToolWindows::ToolWindows(QWidget& window, LinkPanel& link, Prompter& prompter, const char* wizardCaption,
                         std::filesystem::path firmwareFolder)
    : QObject(&window),
      window_(window),
      linkPanel_(link),
      prompter_(prompter),
      wizardCaption_(wizardCaption),
      firmwareFolder_(std::move(firmwareFolder)),
      toolLink_(link.link()) {
    setObjectName(QStringLiteral("toolWindows"));
}

void ToolWindows::bind(ActionRegistry& actions) {
    // The terminal reference that openDebugTerminal returns is not needed here.
    actions.bind(ActionId::DebugTerminal, this, [this] { openDebugTerminal(); });
    actions.bind(ActionId::CommandWizard, this, &ToolWindows::runCommandWizard);
    actions.bind(ActionId::FirmwareUpgrade, this, [this] { startFirmwareUpgrade(FirmwareRate::Configured); });
    actions.bind(ActionId::FirmwareUpgrade115200, this, [this] { startFirmwareUpgrade(FirmwareRate::Fast); });
}

Ctiaoshi_helper_dlg& ToolWindows::openDebugTerminal() {
    // The connection is made only when the terminal is created, so opening it again never adds a
    // second one.
    if (!terminal_) {
        terminal_ = new Ctiaoshi_helper_dlg(toolLink_, prompter_, &window_);
        Ctiaoshi_helper_dlg* terminal = terminal_;
        connect(&linkPanel_.link(), &DeviceLink::terminalBytes, terminal, [terminal](const QByteArray& bytes) {
            // Each QByteArray is copied into a Bytes of the same length.
            terminal->receiveBytes(Bytes(bytes.constData(), static_cast<size_t>(bytes.size())));
        });
    }
    terminal_->open();
    return *terminal_;
}

void ToolWindows::runCommandWizard() {
    Czhilingshengchengqi wizard(toolLink_, prompter_, &window_);
    wizard.setWindowTitle(QString::fromUtf8(wizardCaption_));
    // The connection ends when the wizard is destroyed as this function returns.
    connect(&linkPanel_.link(), &DeviceLink::wizardReply, &wizard, &Czhilingshengchengqi::receiveReply);
    wizard.exec();
}

std::vector<std::filesystem::path> editorFirmwareFolders(const std::filesystem::path& settingsFolder) {
    // The UTF-16 path keeps folder names with characters outside ASCII.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kFirmwareFolderName.data()));
    return {settingsFolder, std::filesystem::path(beside.toStdU16String())};
}

void ToolWindows::startFirmwareUpgrade(FirmwareRate rate) {
    // No ends the command; nothing is sent to the board.
    if (!prompter_.askYesNo(fromGbk(firmwareQuestionText()), fromGbk(firmwareQuestionCaption()))) return;
    DeviceLink& link = linkPanel_.link();
    // The second question of this upgrade goes through this prompter (an earlier upgrade's answer is dropped).
    disconnect(&link, &DeviceLink::firmwareConfirmationAsked, this, nullptr);
    connect(&link, &DeviceLink::firmwareConfirmationAsked, this,
            [this, &link](const QString& chip, const QString& source, quint32 size) {
                const QString text = fromGbk(firmwareConfirmText(gbkOf(chip), gbkOf(source), size));
                // The answer to the second question goes straight back to the link.
                link.confirmFirmware(prompter_.askYesNo(text, fromGbk(firmwareQuestionCaption())));
            });
    linkPanel_.firmwareUpgrade(rate, loadFirmwareCatalog(editorFirmwareFolders(firmwareFolder_)));
}

}  // namespace lumio
