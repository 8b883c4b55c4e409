#pragma once
// RelayTestPanel: the classic build's 测试工具 (dialog 158), a modal panel that drives a relay board of
// up to 32 channels: an address list, 读地址 / 写地址 / 查询 / 全闭合 / 全断开 and one toggle button per
// channel. The board's status frames colour the channel buttons: green for a closed channel, red for an
// open one, each caption in black or white, whichever reads better on it. The panel shows how many
// channels the board has once its answer to 全闭合 told it (core/link/relay_panel_status.h); channels
// past that count are disabled. 写地址 reaches every module on the line: it asks first, as the 通信
// entry does, and the panel's note line says whether it went out (as it says of any command that did
// not). What a button sends and what a frame means are core's; the panel only shows them.
#include <QColor>
#include <QDialog>
#include <QList>
#include <functional>
#include <map>
#include <optional>

#include "core/link/relay_panel_status.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace lumio {

class Prompter;

class RelayTestPanel : public QDialog {
    Q_OBJECT
public:
    // What became of a command: whether it went out, and when not, the link's state in words.
    struct Sent {
        bool sent = true;
        QString linkState;
    };
    using Send = std::function<Sent(const RelayPanelCommand&)>;

    // The channel buttons' backgrounds.
    static inline const QColor kClosedColour{0x3c, 0xb4, 0x4b};
    static inline const QColor kOpenColour{0xe6, 0x42, 0x3c};

    RelayTestPanel(Send send, std::uint8_t initialAddress, Prompter& prompter, QWidget* parent = nullptr);

    QComboBox* addressList() const { return addresses_; }
    // 读地址, 写地址, 查询, 全闭合 or 全断开 (null for RelayPanelButton::Channel).
    QPushButton* commandButton(RelayPanelButton button) const;
    // "第1路" .. "第32路".
    QPushButton* channelButton(int channel) const { return channels_.value(channel - 1); }
    // Whether `channel`'s button shows it closed (false also before any status arrived).
    bool showsClosed(int channel) const;
    // The board's channel count as far as it told it; the line that shows it.
    std::optional<int> channelCount() const { return count_.channels(); }
    QLabel* channelCountText() const { return countText_; }
    // What became of the last command, when there is something to say.
    QLabel* noteText() const { return noteText_; }

public slots:
    // An 8-byte frame from the link; others than the panel's are ignored.
    void receiveFrame(const QByteArray& frame);

private:
    void press(RelayPanelButton button, int channel = 0);
    void showStates(std::uint32_t states);
    void showCount();
    void addressChanged();

    Send send_;
    Prompter& prompter_;
    QComboBox* addresses_ = nullptr;
    std::map<RelayPanelButton, QPushButton*> commands_;
    QLabel* countText_ = nullptr;
    QLabel* noteText_ = nullptr;
    QList<QPushButton*> channels_;
    RelayChannelCount count_;
    std::optional<std::uint32_t> states_;
};

}  // namespace lumio
