/*
 * A modal dialog that composes a board command from address, operation, channel, parameter and
 * reply choices, shows it as hex text, and sends whatever hex the output box holds over the tool
 * link. The selected operation decides, through wizardLayout, which rows are visible and what the
 * labels say; hidden rows keep their place. compose builds the frame from choice() and resets the
 * reply area; send parses and normalises the output box, starts a reply deadline when the frame
 * asks a reply, then sends. receiveReply, fed the board's frame, stops that deadline and shows the
 * answer.
 */
#include "ui/tools/command_wizard_dialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/edition_profile.h"
#include "core/link/hex_text.h"
#include "core/link/wizard_reply.h"
#include "ui/app/prompter.h"
#include "link/qt_text.h"
#include "ui/tools/tool_link.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Converts from GBK and turns each CRLF into a single \n before the text reaches a Qt widget.
QString shown(std::string_view gbk) {
    QString result = fromGbk(gbk);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

// Height of the reply area in text lines, used for its fixed height in buildControls.
constexpr int kReplyLines = 2;

// Every text the label column can show, so that its width never changes with the operation.
QStringList labelTexts() {
    QStringList texts{text("目标地址："), text("操作功能："), text("第几路："), text("回码："),
                      fromGbk(wizardInitialParameterLabel())};
    // Starts with std::nullopt (no valid operation) and then every index 0 to
    // kWizardOperationCount-1, so every layout, an invalid selection's included, adds its labels.
    std::vector<std::optional<WizardOperation>> operations{std::nullopt};
    for (int position = 0; position < kWizardOperationCount; ++position)
        operations.push_back(static_cast<WizardOperation>(position));
    for (const auto& operation : operations) {
        const WizardLayout layout = wizardLayout(operation);
        texts << fromGbk(layout.addressLabel);
        if (layout.parameterLabel) texts << fromGbk(*layout.parameterLabel);
    }
    return texts;
}

// A hidden widget keeps its space in the grid, so operationChanged can hide rows without moving
// the rows below.
void keepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

}  // namespace

Czhilingshengchengqi::Czhilingshengchengqi(ToolLink& link, Prompter& prompter, QWidget* parent)
    : QDialog(parent), link_(link), prompter_(prompter) {
    setObjectName(QStringLiteral("commandWizard"));
    setWindowTitle(text(editionProfile(Edition::Current).wizardCaption));
    setModal(true);
    buildControls();
    layOut();
    // Connected only after buildControls picked entry 1, so that choice does not run
    // operationChanged; the rows start as buildControls made them, with the initial parameter
    // label.
    connect(operation_, &QComboBox::currentIndexChanged, this, &Czhilingshengchengqi::operationChanged);
    connect(helpButton_, &QPushButton::clicked, this, &Czhilingshengchengqi::showHelp);
    connect(composeButton_, &QPushButton::clicked, this, &Czhilingshengchengqi::compose);
    connect(sendButton_, &QPushButton::clicked, this, &Czhilingshengchengqi::send);
    // One-shot: send starts it for a frame that asks a reply; unless receiveReply or a new compose
    // or send stops it within kWizardReplySeconds, the reply area says the reply is missing.
    replyDeadline_.setSingleShot(true);
    replyDeadline_.setInterval(kWizardReplySeconds * 1000);
    connect(&replyDeadline_, &QTimer::timeout, this, [this] { replyText_->setText(fromGbk(wizardReplyMissingText())); });
}

void Czhilingshengchengqi::buildControls() {
    // Each control gets an object name and a controlId property holding its WizardControl value,
    // so either can find it.
    const auto named = [](QWidget* widget, WizardControl id, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setProperty("controlId", static_cast<int>(id));
    };
    addressLabel_ = new QLabel(text("目标地址："), this);
    named(addressLabel_, WizardControl::AddressLabel, "addressLabel");
    address_ = new QComboBox(this);
    // Entries run 地址0 to 地址(kWizardAddressCount-1), so the list index is the address itself, as
    // choice() uses it; entry 1 is preselected.
    for (int i = 0; i < kWizardAddressCount; ++i) address_->addItem(text("地址%1").arg(i));
    address_->setCurrentIndex(1);
    named(address_, WizardControl::AddressList, "addressList");

    operationLabel_ = new QLabel(text("操作功能："), this);
    operation_ = new QComboBox(this);
    for (int i = 0; i < kWizardOperationCount; ++i) operation_->addItem(fromGbk(wizardOperationName(i)));
    // The list index doubles as the WizardOperation value (see selectedOperation); entry 1 is
    // preselected.
    operation_->setCurrentIndex(1);
    named(operation_, WizardControl::OperationList, "operationList");

    channelLabel_ = new QLabel(text("第几路："), this);
    named(channelLabel_, WizardControl::ChannelLabel, "channelLabel");
    channel_ = new QComboBox(this);
    // Channels are shown from 1; choice() adds 1 to the index, so entry 0 is channel 1.
    for (int i = 1; i <= kWizardChannelCount; ++i) channel_->addItem(text("第%1路").arg(i));
    channel_->setCurrentIndex(0);
    named(channel_, WizardControl::ChannelList, "channelList");

    parameterLabel_ = new QLabel(fromGbk(wizardInitialParameterLabel()), this);
    named(parameterLabel_, WizardControl::ParameterLabel, "parameterLabel");
    parameter_ = new QLineEdit(this);
    named(parameter_, WizardControl::Parameter, "parameter");

    replyLabel_ = new QLabel(text("回码："), this);
    named(replyLabel_, WizardControl::ReplyLabel, "replyLabel");
    reply_ = new QComboBox(this);
    reply_->addItem(text("需要回码"));
    reply_->addItem(text("不需要回码"));
    // Index 0 means a reply is wanted; choice() tests exactly that index.
    reply_->setCurrentIndex(0);
    named(reply_, WizardControl::ReplyList, "replyList");

    output_ = new QPlainTextEdit(this);
    output_->setPlainText(shown(wizardIntroText()));
    named(output_, WizardControl::Output, "output");

    // The board's answer: a fixed area of two lines, selectable so that it can be copied.
    replyText_ = new QLabel(fromGbk(wizardNothingSentText()), this);
    replyText_->setObjectName(QStringLiteral("replyText"));
    replyText_->setWordWrap(true);
    replyText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    replyText_->setFrameShape(QFrame::StyledPanel);
    replyText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Example: a line spacing of 17 px, zero margins and a 1 px frame give 2*17 + 0 + 2*1 + 6 = 42
    // px; long replies wrap inside this fixed height instead of growing the dialog.
    const QMargins margins = replyText_->contentsMargins();
    replyText_->setFixedHeight(kReplyLines * replyText_->fontMetrics().lineSpacing() + margins.top() + margins.bottom() +
                               2 * replyText_->frameWidth() + 6);

    helpButton_ = new QPushButton(text("填写说明"), this);
    named(helpButton_, WizardControl::HelpButton, "helpButton");
    composeButton_ = new QPushButton(text("生成命令 （16进制）"), this);
    named(composeButton_, WizardControl::ComposeButton, "composeButton");
    sendButton_ = new QPushButton(text("发送"), this);
    named(sendButton_, WizardControl::SendButton, "sendButton");
}

void Czhilingshengchengqi::layOut() {
    auto* fields = new QGridLayout;
    // Each pair becomes one grid row in this order, label in column 0 and field in column 1.
    const std::pair<QLabel*, QWidget*> rows[] = {{addressLabel_, address_}, {operationLabel_, operation_},
                                                 {channelLabel_, channel_},  {parameterLabel_, parameter_},
                                                 {replyLabel_, reply_}};
    int row = 0;
    for (const auto& [label, field] : rows) {
        keepPlaceWhenHidden(label);
        keepPlaceWhenHidden(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    int labelWidth = 0;
    // Every label text is measured with addressLabel_'s font metrics; the widest plus 4 px becomes
    // the column's minimum width.
    for (const QString& label : labelTexts()) labelWidth = std::max(labelWidth, addressLabel_->fontMetrics().horizontalAdvance(label));
    fields->setColumnMinimumWidth(0, labelWidth + 4);
    // Only the field column takes extra width when the dialog widens.
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(helpButton_);
    buttons->addWidget(composeButton_);
    buttons->addWidget(sendButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // The output box takes all spare height (stretch 1); the reply area stays at its fixed height.
    layout->addWidget(output_, 1);
    layout->addWidget(replyText_);
    layout->addLayout(buttons);
    resize(520, 480);
}

// Maps each WizardControl to its widget; the nullptr after the switch is reached only for a value
// outside the enumeration.
QWidget* Czhilingshengchengqi::control(WizardControl id) const {
    switch (id) {
    case WizardControl::ParameterLabel: return parameterLabel_;
    case WizardControl::ReplyLabel: return replyLabel_;
    case WizardControl::AddressLabel: return addressLabel_;
    case WizardControl::ChannelLabel: return channelLabel_;
    case WizardControl::AddressList: return address_;
    case WizardControl::OperationList: return operation_;
    case WizardControl::ChannelList: return channel_;
    case WizardControl::Parameter: return parameter_;
    case WizardControl::ReplyList: return reply_;
    case WizardControl::Output: return output_;
    case WizardControl::ComposeButton: return composeButton_;
    case WizardControl::HelpButton: return helpButton_;
    case WizardControl::SendButton: return sendButton_;
    }
    return nullptr;
}

QString Czhilingshengchengqi::outputText() const { return output_->toPlainText(); }

// No selection (-1) or an index at or beyond kWizardOperationCount gives nullopt, e.g. index 3
// with three operations.
std::optional<WizardOperation> Czhilingshengchengqi::selectedOperation() const {
    const int index = operation_->currentIndex();
    if (index < 0 || index >= kWizardOperationCount) return std::nullopt;
    return static_cast<WizardOperation>(index);
}

WizardChoice Czhilingshengchengqi::choice() const {
    WizardChoice choice;
    // An empty address list (-1) is clamped to address 0; the parameter text is passed on as GBK
    // bytes.
    choice.address = static_cast<std::uint8_t>(std::max(address_->currentIndex(), 0));
    choice.operation = selectedOperation();
    choice.channel = channel_->currentIndex() + 1;
    choice.parameter = gbkOf(parameter_->text());
    choice.withReply = reply_->currentIndex() == 0;
    return choice;
}

void Czhilingshengchengqi::operationChanged() {
    const WizardLayout layout = wizardLayout(selectedOperation());
    addressLabel_->setText(fromGbk(layout.addressLabel));
    // The parameter label changes only when the layout names one; otherwise it keeps its last
    // text.
    if (layout.parameterLabel) parameterLabel_->setText(fromGbk(*layout.parameterLabel));
    const auto showPair = [](QWidget* label, QWidget* field, bool visible) {
        label->setVisible(visible);
        field->setVisible(visible);
    };
    showPair(addressLabel_, address_, layout.address);
    showPair(parameterLabel_, parameter_, layout.parameter);
    showPair(channelLabel_, channel_, layout.channel);
    // The reply row changes only when the layout says; otherwise it keeps its previous visibility.
    if (layout.reply) showPair(replyLabel_, reply_, *layout.reply);
    // The parameter typed for the previous operation is cleared when the layout asks for an empty
    // one.
    if (layout.emptyParameter) parameter_->clear();
}

// The help text replaces the output box, a composed command included, and depends on the
// selection, nullopt included.
void Czhilingshengchengqi::showHelp() { output_->setPlainText(shown(wizardHelpText(selectedOperation()))); }

void Czhilingshengchengqi::compose() {
    const WizardCommand command = composeWizardCommand(choice());
    // Each message from composing is shown in its own box before the output box is updated.
    for (const ShowMessage& message : command.messages) {
        prompter_.inform(fromGbk(message.text), fromGbk(message.caption));
    }
    // With no frame the output box is emptied, so a later 发送 finds no bytes.
    output_->setPlainText(command.frame ? fromGbk(wizardFrameText(*command.frame)) : QString());
    // A new command ends any wait for the previous one's reply and resets the reply area.
    replyDeadline_.stop();
    replyText_->setText(fromGbk(wizardNothingSentText()));
}

void Czhilingshengchengqi::send() {
    // Parses the output box, not the last composed frame, so hand edits are what goes out; only
    // TooManyTokens stops here, any other status goes on with the parsed bytes.
    const HexText parsed = parseHexText(gbkOf(output_->toPlainText()));
    if (parsed.status == HexTextStatus::TooManyTokens) {
        prompter_.inform(fromGbk(tooManyHexTokensText()), text("提示"));
        return;
    }
    // The box is rewritten as hex pairs of exactly the bytes about to be sent.
    output_->setPlainText(fromGbk(hexPairs(parsed.bytes)));
    // Reply text: nothing sent for no bytes, awaiting a reply when the frame asks one, otherwise
    // no reply expected.
    const std::string expected = parsed.bytes.empty()                        ? wizardNothingSentText()
                                 : wizardCommandAsksReply(parsed.bytes) ? wizardAwaitingReplyText()
                                                                        : wizardNoReplyText();
    replyText_->setText(fromGbk(expected));
    replyDeadline_.stop();
    // The deadline restarts from zero on each send and runs only for a non-empty frame that asks a
    // reply.
    if (!parsed.bytes.empty() && wizardCommandAsksReply(parsed.bytes)) replyDeadline_.start();
    // Called even with no bytes; the reply area has already said nothing was sent.
    link_.sendWizardBytes(parsed.bytes);
}

void Czhilingshengchengqi::receiveReply(const QByteArray& frame) {
    // Any frame stops the deadline, so the missing-reply text cannot overwrite the answer shown
    // here.
    replyDeadline_.stop();
    replyText_->setText(fromGbk(wizardReplyText(ByteView(frame.constData(), static_cast<size_t>(frame.size())))));
}

}  // namespace lumio
