#pragma once
// LinkPanel: the window side of the device link. It owns the DeviceLink and wires the main window's
// link controls to it: the connect button (1008) showing the link's state, the address list (1010),
// 读取 / 写入 (1011 / 1012), the progress bar (1018), the 通信 entries of the action registry, the
// password dialog, the report dialog, the statement editor's remote learning, and the settings dialog's
// OK. It asks the confirmation questions before a command and shows the link's messages through the
// prompter; the no-answer note goes to the status line, so it never stops the user. It works with the
// narrow parts the window hands it (LinkPanelParts), never with the window itself.
//
// The link owns its settings: the panel gives it the window's settings at start-up, after the settings
// dialog's OK and when the window's port list chooses another port (followSettings), never before each
// command. Its session is configured from the settings profile the window read at start-up
// (deviceSessionConfig).
//
// While a read, write, verify or firmware upgrade is under way the line beside the progress bar shows
// where it stands, and 取消 (the button beside it, 通信 → 取消传送 and Esc) is enabled and cancels it;
// after every ending the line is cleared and 取消 disabled. A read the board answered without program
// data (a locked board) gets a note in the status line beside the session's message.
//
// Before 写入 asks its question, the program checks run (unless the settings file's check_before_write
// is 0): errors, not warnings, ask "程序检查发现 N 个错误，仍要写入吗？" first, and No writes nothing.
//
// Where a read's program goes is chosen per request: 读取 replaces the editor's program with it; 与目标板
// 比较 hands it over (boardProgramRead) and touches nothing of the editor's. The box of a verified write
// whose read-back differs asks "查看差异吗？" and hands both programs over (differenceRequested).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <ctime>
#include <functional>
#include <optional>

#include "core/settings/settings_profile.h"
#include "core/text/bytes.h"
#include "link/device_link.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace lumio {

class ActionRegistry;
class Cadd_in;
class ProgramHost;
class Prompter;
class SettingsStore;
class StatusSink;

// The main window's controls the link drives.
struct LinkControls {
    QPushButton& connect;
    QPushButton& readAll;
    QPushButton& writeAll;
    QComboBox& address;
    QPushButton& cancel;  // 取消 of a transfer
};

// What the link panel works with.
struct LinkPanelParts {
    ProgramHost& program;              // what 读取 replaces and 写入 sends
    Prompter& prompter;                // questions and messages
    StatusSink& status;                // progress bar and notes
    ActionRegistry& actions;           // the 通信 entries it serves
    LinkControls controls;
    const SettingsProfile& profile;    // the settings the window read at start-up; its link part follows the dialog
    const SettingsStore& settings;     // the settings file, for 写入后校验
    QWidget& dialogParent;             // owner of the password and report dialogs
    Cadd_in* statementEditor = nullptr;  // asks for remote codes; none in a window without one
};

class LinkPanel : public QObject {
    Q_OBJECT
public:
    LinkPanel(const LinkPanelParts& parts, QObject* parent);

    DeviceLink& link() { return *link_; }
    bool verifyAfterWrite() const { return verifyAfterWrite_; }
    // Where 校准时间 takes the computer's local time (tests set a clock of their own).
    void setClockSource(std::function<std::tm()> localTime) { localTime_ = std::move(localTime); }
    // The firmware upgrade on this link (the caller asked its question first); 取消 ends it like a transfer.
    void firmwareUpgrade(FirmwareRate rate, FirmwareCatalog catalog);

public slots:
    // The connect button: connects or disconnects the network, opens or closes the serial port.
    void toggleConnection();
    void readAll();
    // 与目标板比较: reads the board's program for comparing; no question (nothing is replaced).
    void compareWithBoard();
    void writeAll();
    // 取消: ends the read, write, verify or firmware upgrade under way (nothing when none is).
    void cancelTransfer();
    // Before the window closes: false when a write or firmware upgrade is under way and the user keeps
    // the window open. The transfer is left running either way (closing ends it with the program).
    bool mayClose();
    void setClock();
    void readClock();
    void encrypt();
    void decrypt();
    void readAddress();
    void writeAddress();
    void hardwareInfo();
    void hardwareInfo2();
    // The classic edition's 读取网络信息 and 读取ID.
    void networkInfo();
    void identification();
    // 写入后校验: kept in the settings file.
    void setVerifyAfterWrite(bool on);
    // After OK in the settings dialog, changed or not: the link is applied again and its state shown.
    void applyConfirmedSettings();
    // The link takes the window's settings (port, baud, mode); an open pipe is not moved. The window
    // calls it when its choice of link changes.
    void followSettings();
    // A statement editor's remote learning: its request goes to the board, the code learned (or the
    // end of the request without one) back to it. The live editor is served from the start; a modal
    // editor is served for its life.
    void serveRemoteLearning(Cadd_in& editor);

signals:
    // The program checks found errors and the user chose not to write.
    void writeStoppedByChecks();
    // 与目标板比较: the program image the board at `moduleAddress` holds, read and checked.
    void boardProgramRead(const QByteArray& image, int moduleAddress);
    // 查看差异 after a verified write: the image written, the bytes read back (they may fail the image
    // checks, but they load as a program) and the first byte that differs.
    void differenceRequested(const QByteArray& written, const QByteArray& readBack, quint32 offset, int moduleAddress);

private:
    void wireControls();
    void wireMenu();
    void wireLink();
    void showState();
    // 取消 follows whether a transfer is pending; the transfer line is cleared when none is.
    void showTransferState();
    void inform(const QString& text, const QString& caption = {});
    QString targetCaption() const;  // "警告 目标地址%u"
    void askPassword(bool encrypt);
    // True on a serial link, or a network link that is connected; otherwise says so and is false.
    bool networkReady();
    // The box of a verified write whose read-back differs: offers 查看差异, or says why it cannot.
    struct ReadBack {
        QByteArray written;
        QByteArray readBack;
        quint32 offset = 0;
    };
    void offerDifference(const ReadBack& readBack, const QString& message, const QString& caption);

    LinkPanelParts parts_;
    Prompter& prompter_;
    const SettingsStore& settings_;
    DeviceLink* link_ = nullptr;
    bool verifyAfterWrite_ = true;
    // The settings dialog asked for the network: its result is reported when the attempt ends.
    bool reportConnectResult_ = false;
    // Where the program of the read under way goes; set by each request, used once.
    enum class ReadDestination { Editor, Comparison };
    ReadDestination readDestination_ = ReadDestination::Editor;
    // A verified write found other bytes: its box is the next message.
    std::optional<ReadBack> readBack_;
    std::function<std::tm()> localTime_;
};

}  // namespace lumio
