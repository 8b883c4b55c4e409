/*
 * Builds the relay test dialog and keeps its channel buttons in step with the board. A press turns
 * a button into a core command through relayPanelCommand and hands it to the injected send_
 * function; any reply arrives later through receiveFrame, which may move the address list and
 * passes the channel states to showStates. showCount is the one place that redraws the count line
 * and every channel button from count_ and states_, so each change to either ends by calling it.
 * Choosing another address clears both.
 */
#include "ui/classic/relay_test_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/link/link_texts.h"
#include "ui/app/prompter.h"
#include "link/qt_text.h"
#include "ui/app/text_contrast.h"
#include "ui/link/write_address.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kAddressCount = 256;
constexpr int kChannelColumns = 8;

// Background and caption colour together, the caption taken from readableTextOn.
QString stateStyle(const QColor& background) {
    return QStringLiteral("background-color: %1; color: %2;").arg(background.name(), readableTextOn(background).name());
}

}  // namespace

RelayTestPanel::RelayTestPanel(Send send, std::uint8_t initialAddress, Prompter& prompter, QWidget* parent)
    : QDialog(parent), send_(std::move(send)), prompter_(prompter) {
    setObjectName(QStringLiteral("relayTestPanel"));
    setWindowTitle(text("测试工具"));
    setModal(true);

    addresses_ = new QComboBox(this);
    addresses_->setObjectName(QStringLiteral("addressList"));
    // Item index equals address, so currentIndex() is also the address byte, 0 to 255.
    for (int address = 0; address < kAddressCount; ++address) addresses_->addItem(QString::number(address));
    // Set before the signal is connected, so the first selection does not reset the count and
    // states.
    addresses_->setCurrentIndex(initialAddress);
    connect(addresses_, &QComboBox::currentIndexChanged, this, &RelayTestPanel::addressChanged);

    auto* commands = new QHBoxLayout;
    commands->addWidget(new QLabel(text("地址："), this));
    commands->addWidget(addresses_);
    const struct {
        const char* caption;
        const char* name;
        RelayPanelButton button;
    } entries[] = {
        {"读地址", "readAddressButton", RelayPanelButton::ReadAddress},
        {"写地址", "writeAddressButton", RelayPanelButton::WriteAddress},
        {"查询", "queryButton", RelayPanelButton::Query},
        {"全闭合", "closeAllButton", RelayPanelButton::CloseAll},
        {"全断开", "openAllButton", RelayPanelButton::OpenAll},
    };
    for (const auto& entry : entries) {
        auto* button = new QPushButton(text(entry.caption), this);
        button->setObjectName(QString::fromLatin1(entry.name));
        // Not auto-default, so Enter in the dialog does not send a command.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, which = entry.button] { press(which); });
        commands->addWidget(button);
        // Lets commandButton find a command's button by its kind.
        commands_[entry.button] = button;
    }
    commands->addStretch();

    countText_ = new QLabel(this);
    countText_->setObjectName(QStringLiteral("channelCount"));
    noteText_ = new QLabel(this);
    noteText_->setObjectName(QStringLiteral("noteText"));

    auto* grid = new QGridLayout;
    for (int channel = 1; channel <= kRelayPanelChannels; ++channel) {
        auto* button = new QPushButton(text("第%1路").arg(channel), this);
        button->setObjectName(QStringLiteral("channel%1").arg(channel));
        button->setAutoDefault(false);
        button->setMinimumWidth(72);
        button->setMinimumHeight(30);
        connect(button, &QPushButton::clicked, this, [this, channel] { press(RelayPanelButton::Channel, channel); });
        // Eight to a row: channel 9 goes to row 1, column 0, and channel 32 to row 3, column 7.
        grid->addWidget(button, (channel - 1) / kChannelColumns, (channel - 1) % kChannelColumns);
        channels_ << button;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(countText_);
    layout->addLayout(grid);
    layout->addWidget(noteText_);
    // Draws the first look before any frame: count unknown, every channel enabled and plain.
    showCount();
}

QPushButton* RelayTestPanel::commandButton(RelayPanelButton button) const {
    const auto found = commands_.find(button);
    return found == commands_.end() ? nullptr : found->second;
}

bool RelayTestPanel::showsClosed(int channel) const {
    const QPushButton* button = channelButton(channel);
    return button && button->property("closed").toBool();
}

void RelayTestPanel::press(RelayPanelButton button, int channel) {
    // With no current item the index is -1, clamped to address 0.
    const auto address = static_cast<std::uint8_t>(std::max(0, addresses_->currentIndex()));
    const bool writesAddress = button == RelayPanelButton::WriteAddress;
    // A declined confirmation sends nothing and is not counted.
    if (writesAddress && !confirmWriteAddress(prompter_, address)) return;
    count_.sent(button);
    const Sent outcome = send_(relayPanelCommand(button, address, channel));
    // No board answers 写地址, so the note is the only word that it went out; the other commands are
    // answered by the buttons' colours, and only a command that did not go out is worth a word.
    if (writesAddress)
        noteText_->setText(writeAddressNote(address, outcome.sent, outcome.linkState));
    else
        noteText_->setText(outcome.sent ? QString() : text("命令未发出：%1").arg(outcome.linkState));
}

void RelayTestPanel::receiveFrame(const QByteArray& frame) {
    const ByteView bytes(frame.constData(), static_cast<size_t>(frame.size()));
    const auto selected = static_cast<unsigned>(std::max(0, addresses_->currentIndex()));
    // The reply is read against the selected address, so the address list decides which frames are
    // the panel's.
    const RelayPanelReply reply = readRelayPanelReply(bytes, selected);
    if (reply.addressRead) {
        const auto address = static_cast<std::uint8_t>(*reply.addressRead);
        prompter_.inform(fromGbk(addressText(address)), fromGbk(caption::addressRead()));
        // When the address read differs from the selected one, this triggers addressChanged, which
        // resets the count and states before any states from this frame are shown below.
        addresses_->setCurrentIndex(static_cast<int>(*reply.addressRead));
    }
    if (!reply.channelStates) return;
    // The same bytes are parsed a second time as a status, and only that feeds the channel count.
    if (const std::optional<RelayStatus> status = readRelayStatus(bytes)) count_.received(*status);
    showStates(*reply.channelStates);
}

void RelayTestPanel::addressChanged() {
    // Another board: nothing of the last one's states or count holds for it.
    count_.reset();
    states_.reset();
    showCount();
}

void RelayTestPanel::showStates(std::uint32_t states) {
    states_ = states;
    showCount();
}

void RelayTestPanel::showCount() {
    const std::optional<int> count = count_.channels();
    countText_->setText(count ? text("本板路数：%1（由“全闭合”的回码得出，其后的路不可用）").arg(*count)
                              : text("本板路数：未知（按“全闭合”，由回码得出）"));
    for (int channel = 1; channel <= kRelayPanelChannels; ++channel) {
        QPushButton* button = channelButton(channel);
        // With the count unknown every channel counts as present.
        const bool present = !count || channel <= *count;
        // Closed only for a present channel once some state is known.
        const bool closed = present && states_ && relayChannelClosed(*states_, channel);
        button->setEnabled(present);
        button->setProperty("closed", closed);
        // Before the first status, and past the board's count, the button keeps its plain look.
        button->setStyleSheet(present && states_ ? stateStyle(closed ? kClosedColour : kOpenColour) : QString());
        // A channel is absent only when the count is known, so the count is dereferenced only
        // then.
        button->setToolTip(present ? QString() : text("本板只有 %1 路").arg(*count));
    }
}

}  // namespace lumio
