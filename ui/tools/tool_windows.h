#pragma once
// The main window's 工具 and 固件升级 entries, on its device link:
//   调试助手        the debug terminal, created once on first use and kept (a child of the window); it
//                  hears the link's terminal bytes for the life of the window
//   指令向导        the command wizard, modal, built anew each time; it shows the board's answers
//   固件升级 and 固件升级_115200: the question, the images looked up, the upgrade; the question with
//                  chip, image and size once the board has named its chip
// The link's messages and progress reach the window through the link panel's connections.
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <vector>

#include "core/link/device_session.h"
#include "ui/tools/tool_link.h"

class QWidget;

namespace lumio {

class ActionRegistry;
class Ctiaoshi_helper_dlg;
class DeviceLink;
class LinkPanel;
class Prompter;

// ToolLink on the editor's device link.
class DeviceToolLink final : public ToolLink {
public:
    explicit DeviceToolLink(DeviceLink& link) : link_(link) {}
    void openTerminal() override;
    void closeTerminal() override;
    void sendTerminalBytes(const Bytes& bytes) override;
    void sendWizardBytes(const Bytes& bytes) override;

private:
    DeviceLink& link_;
};

class ToolWindows final : public QObject {
    Q_OBJECT
public:
    // The tools of `window` (their parent) on `link`'s device link. `wizardCaption` is the edition's
    // (UTF-8); the firmware images are looked up first in `firmwareFolder` (the settings file's, empty
    // when it names none).
    ToolWindows(QWidget& window, LinkPanel& link, Prompter& prompter, const char* wizardCaption,
                std::filesystem::path firmwareFolder);

    // Serves 指令向导, 调试助手 and the 固件升级 entries the edition offers.
    void bind(ActionRegistry& actions);

    // The terminal, created on the first call, opened and brought up.
    Ctiaoshi_helper_dlg& openDebugTerminal();
    void runCommandWizard();
    // Asks "确认要升级处理器固件为当前适配版本吗？" and starts the upgrade on Yes.
    void startFirmwareUpgrade(FirmwareRate rate);

private:
    QWidget& window_;
    LinkPanel& linkPanel_;
    Prompter& prompter_;
    const char* wizardCaption_;
    std::filesystem::path firmwareFolder_;
    DeviceToolLink toolLink_;
    QPointer<Ctiaoshi_helper_dlg> terminal_;
};

// Where the editor looks for firmware images: the folder of the settings key firmware_dir (empty when
// not set), then "firmware" beside the program (the images built in come last by themselves).
std::vector<std::filesystem::path> editorFirmwareFolders(const std::filesystem::path& settingsFolder);

}  // namespace lumio
