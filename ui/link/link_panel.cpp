#include "ui/link/link_panel.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <ctime>
#include <utility>

#include "core/analysis/program_checks.h"
#include "core/link/ending_notes.h"
#include "core/link/link_texts.h"
#include "core/link/transfer_status_text.h"
#include "core/model/program_image.h"
#include "core/settings/preamble_setting.h"
#include "core/settings/serial_ports.h"
#include "core/settings/settings_profile.h"
#include "core/settings/verify_setting.h"
#include "ui/app/action_registry.h"
#include "ui/app/program_host.h"
#include "ui/app/prompter.h"
#include "link/qt_text.h"
#include "ui/app/serial_port_list.h"
#include "ui/app/settings_store.h"
#include "ui/app/status_sink.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/dialogs/report_dialog.h"
#include "ui/dialogs/statement_editor_dialog.h"
#include "ui/link/write_address.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

std::tm computerLocalTime() {
    const std::time_t now = std::time(nullptr);
    return *std::localtime(&now);
}

}  // namespace

LinkPanel::LinkPanel(const LinkPanelParts& parts, QObject* parent)
    : QObject(parent), parts_(parts), prompter_(parts.prompter), settings_(parts.settings), localTime_(computerLocalTime) {
    const SettingsProfile& profile = parts_.profile;
    const int address = std::max(0, parts_.controls.address.currentIndex());
    link_ = new DeviceLink(
        deviceSessionConfig(profile, parts_.program.document().edition(), static_cast<std::uint8_t>(address)), this);
    verifyAfterWrite_ = profile.verifyAfterWrite;
    followSettings();
    wireControls();
    wireMenu();
    wireLink();
    showState();
    // A board whose firmware expects the file's text would not answer the built-in one: say so now.
    if (profile.rejectedPreambleIdentification) parts_.status.showNote(fromGbk(rejectedPreambleText()));
}

void LinkPanel::wireControls() {
    const LinkControls& controls = parts_.controls;
    connect(&controls.connect, &QPushButton::clicked, this, &LinkPanel::toggleConnection);
    connect(&controls.readAll, &QPushButton::clicked, this, &LinkPanel::readAll);
    connect(&controls.writeAll, &QPushButton::clicked, this, &LinkPanel::writeAll);
    connect(&controls.cancel, &QPushButton::clicked, this, &LinkPanel::cancelTransfer);
    connect(&controls.address, &QComboBox::currentIndexChanged, this,
            [this](int entry) { link_->setModuleAddress(static_cast<std::uint8_t>(std::max(0, entry))); });
    link_->setModuleAddress(static_cast<std::uint8_t>(std::max(0, controls.address.currentIndex())));

    if (Cadd_in* editor = parts_.statementEditor) serveRemoteLearning(*editor);
}

void LinkPanel::serveRemoteLearning(Cadd_in& editor) {
    // The editor asks when its 参数3 gains the focus or 学习 is clicked; the code goes back to it.
    connect(&editor, &Cadd_in::remoteLearnRequested, this, [this, &editor](RemoteLearn code) {
        link_->learnRemote(code == RemoteLearn::Radio ? RemoteCodeKind::Radio : RemoteCodeKind::UniversalIr);
        // Nothing went out (no connection, a port that does not open): neither the editor nor the link
        // waits for a remote that nobody was asked to listen for.
        // A request refused because a transfer runs has ended already: the transfer goes on.
        const LinkOperation pending = link_->operation();
        if (link_->isUp() || (pending != LinkOperation::LearnRadio && pending != LinkOperation::LearnUniversalIr)) return;
        link_->cancel();
        editor.learnEnded();
        parts_.status.showNote(text("未连接目标板，遥控学习请求没有发出"));
    });
    connect(link_, &DeviceLink::codeLearned, &editor,
            [&editor](RemoteCodeKind, const QByteArray& code) { editor.learnedCodeArrived(code); });
    connect(link_, &DeviceLink::operationEnded, &editor, [&editor](LinkOperation operation, Outcome) {
        if (operation == LinkOperation::LearnRadio || operation == LinkOperation::LearnUniversalIr) editor.learnEnded();
    });
}

void LinkPanel::wireMenu() {
    ActionRegistry& actions = parts_.actions;
    const struct {
        ActionId id;
        void (LinkPanel::*run)();
    } entries[] = {
        {ActionId::ReadAll, &LinkPanel::readAll},
        {ActionId::CompareWithBoard, &LinkPanel::compareWithBoard},
        {ActionId::WriteAll, &LinkPanel::writeAll},
        {ActionId::CancelTransfer, &LinkPanel::cancelTransfer},
        {ActionId::SetClock, &LinkPanel::setClock},
        {ActionId::ReadClock, &LinkPanel::readClock},
        {ActionId::Lock, &LinkPanel::encrypt},
        {ActionId::Unlock, &LinkPanel::decrypt},
        {ActionId::ReadAddress, &LinkPanel::readAddress},
        {ActionId::WriteAddress, &LinkPanel::writeAddress},
        {ActionId::HardwareInfo, &LinkPanel::hardwareInfo},
        {ActionId::HardwareInfo2, &LinkPanel::hardwareInfo2},
        {ActionId::NetworkInfo, &LinkPanel::networkInfo},
        {ActionId::ReadId, &LinkPanel::identification},
    };
    for (const auto& entry : entries) actions.bind(entry.id, this, entry.run);
    // 写入后校验 follows 写入全部.
    if (QAction* verify = actions.action(ActionId::VerifyAfterWrite)) verify->setChecked(verifyAfterWrite_);
    actions.bindToggle(ActionId::VerifyAfterWrite, this, [this](bool on) { setVerifyAfterWrite(on); });
    showTransferState();
}

void LinkPanel::wireLink() {
    connect(link_, &DeviceLink::stateChanged, this, &LinkPanel::showState);
    connect(link_, &DeviceLink::verifyReadBack, this,
            [this](const QByteArray& written, const QByteArray& readBack, quint32 offset) {
                readBack_ = ReadBack{written, readBack, offset};
            });
    connect(link_, &DeviceLink::messageShown, this, [this](const QString& message, const QString& caption) {
        // A box that ends a transfer comes before its end: 取消 is off while it is open.
        showTransferState();
        if (const std::optional<ReadBack> readBack = std::exchange(readBack_, std::nullopt)) {
            offerDifference(*readBack, message, caption);
            return;
        }
        inform(message, caption);
    });
    connect(link_, &DeviceLink::transferStatus, this, [this](const TransferStatus& status) {
        if (isTransfer(link_->operation())) parts_.status.showTransfer(fromGbk(transferStatusText(status)));
        showTransferState();
    });
    connect(link_, &DeviceLink::operationFinished, this, [this](const OperationEnded& ending) {
        showTransferState();
        if (const auto note = endingNote(ending)) parts_.status.showNote(fromGbk(*note));
    });
    connect(link_, &DeviceLink::noteShown, this, [this](const QString& note) { parts_.status.showNote(note); });
    connect(link_, &DeviceLink::progressChanged, this,
            [this](quint32 range, quint32 position) { parts_.status.showProgress(range, position); });
    connect(link_, &DeviceLink::imageRead, this, [this](const QByteArray& image) {
        if (std::exchange(readDestination_, ReadDestination::Editor) == ReadDestination::Comparison) {
            emit boardProgramRead(image, link_->moduleAddress());
            return;
        }
        parts_.program.replaceProgramImage(ByteView(image.constData(), static_cast<size_t>(image.size())));
    });
    connect(link_, &DeviceLink::reportOpened, this, [this](int mode, const QByteArray&, const QString& report) {
        Cyingjianxinxi dialog(mode == 1 ? Cyingjianxinxi::Mode::HardwareInfo : Cyingjianxinxi::Mode::HardwareInfo2,
                              text("信息"), report, &parts_.dialogParent);
        dialog.exec();
    });
    connect(link_, &DeviceLink::linkLost, this,
            [this](const QString& reason) { parts_.status.showNote(text("通信连接已断开：") + reason); });
    connect(link_, &DeviceLink::networkConnected, this, [this] {
        if (!reportConnectResult_) return;
        reportConnectResult_ = false;
        inform(text("网络已连接"));
    });
    connect(link_, &DeviceLink::openFailed, this, [this](const QString& reason) {
        parts_.status.showNote(text("无法打开串口 %1：%2").arg(link_->serialPortName(), reason));
    });
    connect(link_, &DeviceLink::connectFailed, this, [this](const QString& reason) {
        parts_.status.showNote(connectFailedText() + text("：") + reason);
        inform(connectFailedText());
        if (!reportConnectResult_) return;
        reportConnectResult_ = false;
        inform(text("网络已断开"));
    });
}

void LinkPanel::followSettings() {
    const LinkSettings& settings = parts_.profile.link;
    link_->setSettings(settings, fromGbk(serialPortName(settings, platformPortNaming())));
}

void LinkPanel::showState() {
    parts_.controls.connect.setText(link_->caption());
}

void LinkPanel::showTransferState() {
    const bool pending = isTransfer(link_->operation());
    parts_.controls.cancel.setEnabled(pending);
    if (QAction* cancel = parts_.actions.action(ActionId::CancelTransfer)) cancel->setEnabled(pending);
    if (!pending) parts_.status.showTransfer({});
}

void LinkPanel::cancelTransfer() {
    if (!isTransfer(link_->operation())) return;
    link_->cancel();
    showTransferState();
}

bool LinkPanel::mayClose() {
    const auto question = closeDuringTransferQuestion(link_->operation(), link_->verifying());
    return !question || prompter_.askYesNo(fromGbk(*question), text("警告"));
}

void LinkPanel::firmwareUpgrade(FirmwareRate rate, FirmwareCatalog catalog) {
    link_->firmwareUpgrade(rate, std::move(catalog));
    showTransferState();
}

void LinkPanel::inform(const QString& message, const QString& caption) { prompter_.inform(message, caption); }

QString LinkPanel::targetCaption() const {
    return fromGbk(formatText(toGbk("警告 目标地址%u").c_str(), unsigned{link_->moduleAddress()}));
}

void LinkPanel::toggleConnection() { link_->toggle(); }

bool LinkPanel::networkReady() {
    // Frames sent over a network link that is not connected go nowhere: the command would only wait for
    // its time-out. Said at once instead, as 写入 does for a serial port that is not open.
    if (!link_->isNetwork() || link_->isNetworkConnected()) return true;
    inform(text("网络未连接，请先点击“%1”按钮连接目标板").arg(link_->caption()), text("提示"));
    return false;
}

void LinkPanel::readAll() {
    if (!networkReady()) return;
    // As Open does: unsaved work is settled first, then the board's program replaces it (one undo step).
    if (!parts_.program.settleUnsavedChanges()) return;
    if (!prompter_.askYesNo(text("继续进行将会擦除当前界面的信息并以目标板信息取代，继续吗？"), targetCaption())) return;
    readDestination_ = ReadDestination::Editor;
    link_->readAll();
    showTransferState();
}

void LinkPanel::compareWithBoard() {
    if (!networkReady()) return;
    // The editor's program stays as it is, so neither unsaved work nor the erase question is asked
    // about; the window that opens is the read's word of success.
    readDestination_ = ReadDestination::Comparison;
    link_->readAll(ReadOptions{.reportDone = false});
}

void LinkPanel::offerDifference(const ReadBack& readBack, const QString& message, const QString& caption) {
    const Edition edition = parts_.program.document().edition();
    const ByteView held(readBack.readBack.constData(), static_cast<size_t>(readBack.readBack.size()));
    if (imageIntegrity(held, edition) == ImageIntegrity::Unloadable) {
        inform(message + text("\n读回的数据不是完整的程序，无法查看差异。"), caption);
        return;
    }
    if (prompter_.askYesNo(message + text("\n\n查看差异吗？"), caption))
        emit differenceRequested(readBack.written, readBack.readBack, readBack.offset, link_->moduleAddress());
}

void LinkPanel::writeAll() {
    if (!link_->isNetwork() && !link_->isSerialOpen()) {
        inform(text("请先打开串口"), text("提示"));
        return;
    }
    if (!networkReady()) return;
    const ProgramDocument& document = parts_.program.document();
    if (parts_.profile.checkBeforeWrite) {
        const size_t errors = countFindings(checkProgram(document.program(), document.langContext()), Severity::Error);
        if (errors > 0 && !prompter_.askYesNo(text("程序检查发现 %1 个错误，仍要写入吗？").arg(errors), text("警告"))) {
            emit writeStoppedByChecks();
            return;
        }
    }
    if (!prompter_.askYesNo(text("继续进行将会擦除目标板信息并以当前界面的信息取代，继续吗？"), targetCaption())) return;
    if (!parts_.program.confirmWritingToBoard()) return;
    link_->writeAll(buildProgramImage(document.program(), document.edition()), verifyAfterWrite_);
    showTransferState();
}

void LinkPanel::setClock() {
    if (!networkReady()) return;
    // The box shows the time as it was when the entry was chosen; the board is sent the time of the
    // moment of sending, so it does not run behind by as long as the box stayed open.
    inform(fromGbk(clockText(clockPayload(localTime_()))));
    link_->setClock(localTime_());
}

void LinkPanel::readClock() {
    if (networkReady()) link_->readClock();
}

void LinkPanel::askPassword(bool encrypt) {
    if (!networkReady()) return;
    Cjiami_dlg dialog(encrypt ? Cjiami_dlg::Mode::Encrypt : Cjiami_dlg::Mode::Decrypt, prompter_, &parts_.dialogParent);
    if (dialog.exec() != QDialog::Accepted || dialog.password().isEmpty()) return;
    const Bytes password = gbkOf(dialog.password());
    if (encrypt) {
        link_->encrypt(password);
    } else {
        link_->decrypt(password);
    }
}

void LinkPanel::encrypt() { askPassword(true); }
void LinkPanel::decrypt() { askPassword(false); }

void LinkPanel::readAddress() {
    if (networkReady()) link_->readAddress();
}

void LinkPanel::writeAddress() {
    if (!networkReady()) return;
    // Every module on the line takes the address, so the user confirms first.
    const unsigned address = link_->moduleAddress();
    if (!confirmWriteAddress(prompter_, address)) return;
    link_->writeAddress();
    // Nothing is awaited from the board, so the status line is the only word that the command went out.
    parts_.status.showNote(writeAddressNote(address, link_->isUp(), link_->caption()));
}

void LinkPanel::hardwareInfo() {
    if (networkReady()) link_->hardwareInfo();
}

void LinkPanel::hardwareInfo2() {
    if (!networkReady()) return;
    link_->hardwareInfo2();
}

void LinkPanel::networkInfo() {
    if (networkReady()) link_->networkInfo();
}

void LinkPanel::identification() {
    if (networkReady()) link_->identification();
}

void LinkPanel::setVerifyAfterWrite(bool on) {
    if (on == verifyAfterWrite_) return;
    verifyAfterWrite_ = on;
    if (QAction* verify = parts_.actions.action(ActionId::VerifyAfterWrite)) verify->setChecked(on);
    // The choice holds for this run even when the file could not take it; the user is told.
    QString failure;
    if (!settings_.write({verifyAfterWriteSetting(on)}, &failure)) inform(failure, text("错误"));
}

void LinkPanel::applyConfirmedSettings() {
    followSettings();
    if (link_->isNetwork()) {
        link_->closeSerial();
        if (link_->state() == LinkState::NetworkDisconnected) {
            reportConnectResult_ = true;
            link_->connectNetwork();  // the result is reported when the attempt ends
        } else {
            link_->disconnectNetwork();
            inform(text("网络已断开"));
        }
        return;
    }
    link_->disconnectNetwork();
    link_->toggle();
    showState();
    inform(link_->caption());
}

}  // namespace lumio
