/*
 * Turns the command wizard's choices into relay board frames built by frame55, and supplies the
 * wizard dialog's labels, enabled controls and help texts. composeWizardCommand parses the
 * parameter text into a WizardRequest. composeWizardFrame then checks the request and picks the
 * function code and the 32-bit value. Parse notes and refusals come back as ShowMessage entries,
 * beside the frame or instead of it. kOperations is indexed both by WizardOperation value and by
 * list position, so the table, the enum and the list must stay in the same order.
 */
#include "core/link/wizard_frames.h"

#include "core/link/decimal_list.h"
#include "core/link/frames.h"
#include "core/link/link_texts.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

// Function codes with a reply requested and without; 0 where the operation has no such form.
struct OperationCodes {
    // The operation's name as shown in the wizard's list, before GBK conversion.
    const char* name;
    std::uint8_t withReply;
    std::uint8_t withoutReply;
};

// CloseAll, OpenAll and Execute share 0x13/0x33 and differ only in the value sent: all bits, 0, or
// a channel mask. Both address operations use 0x41 in either column.
constexpr std::array<OperationCodes, kWizardOperationCount> kOperations = {{
    {"查询状态", 0x10, 0x00},
    {"闭合某一路", 0x12, 0x32},
    {"断开某一路", 0x11, 0x31},
    {"翻转某一路", 0x20, 0x30},
    {"点动某一路", 0x21, 0x37},
    {"全部闭合", 0x13, 0x33},
    {"全部断开", 0x13, 0x33},
    {"组闭合", 0x15, 0x35},
    {"组断开", 0x14, 0x34},
    {"组翻转", 0x16, 0x36},
    {"指令执行", 0x13, 0x33},
    {"广播更改地址", 0x41, 0x41},
    {"单独更改地址", 0x41, 0x41},
    {"顺序断开某连续几路", 0x17, 0x39},
    {"顺序闭合某连续几路", 0x18, 0x3A},
}};

// Appended to the group prompts. kSequenceHint is appended to the sequence prompts, which ask for
// first channel, last channel and interval.
constexpr const char* kGroupHint = "，中间使用空格间隔，比如 1 3 5 12 16  ";
constexpr const char* kSequenceHint = "的参数，首 末 间隔时间，比如 2 8 100 从第二路到第八路间隔100毫秒 ";

// The refusal of an empty parameter, by operation.
std::string emptyParameterText(WizardOperation operation) {
    // Only the three group operations and the two sequence operations have a prompt; any other
    // operation gives an empty text.
    switch (operation) {
    case WizardOperation::CloseGroup: return toGbk(std::string("请输入要求闭合的路数") + kGroupHint);
    case WizardOperation::OpenGroup: return toGbk(std::string("请输入要求断开的路数") + kGroupHint);
    case WizardOperation::ToggleGroup: return toGbk(std::string("请输入要求翻转的路数") + kGroupHint);
    case WizardOperation::SequenceOpen: return toGbk(std::string("请输入顺序断开") + kSequenceHint);
    case WizardOperation::SequenceClose: return toGbk(std::string("请输入顺序闭合") + kSequenceHint);
    default: return {};
    }
}

// b3 becomes the most significant byte and b6 the least: packBytes(2, 50, 1, 8) is 0x02320108.
std::uint32_t packBytes(std::uint8_t b3, std::uint8_t b4, std::uint8_t b5, std::uint8_t b6) {
    return std::uint32_t{b3} << 24 | std::uint32_t{b4} << 16 | std::uint32_t{b5} << 8 | b6;
}

bool isBlankText(std::string_view text) { return trimBlanks(text).empty(); }

}  // namespace

// A position outside the table gives an empty name instead of reading past the table.
std::string wizardOperationName(int position) {
    if (position < 0 || position >= kWizardOperationCount) return {};
    return toGbk(kOperations[static_cast<size_t>(position)].name);
}

// Keeps the two leading decimal digits as the mantissa and the count of dropped digits as the
// exponent, so the value is about mantissa × 10^exponent ms. For example, 99 gives {99, 0}, 500
// gives {50, 1}, and 12345 gives {12, 3}, which is 12000 ms with the dropped digits truncated.
// Zero has one digit and gives {0, 0}.
WizardInterval encodeInterval(std::uint32_t milliseconds) {
    int digits = 1;
    for (std::uint32_t rest = milliseconds / 10; rest != 0; rest /= 10) ++digits;
    if (digits < 3) return {static_cast<std::uint8_t>(milliseconds & 0xFF), 0};
    std::uint32_t divisor = 1;
    for (int i = 0; i < digits - 2; ++i) divisor *= 10;
    return {static_cast<std::uint8_t>(milliseconds / divisor), static_cast<std::uint8_t>(digits - 2)};
}

// Only the low byte of each number is used, and channels outside 1..kWizardChannelCount are
// dropped. Channel 1 is bit 0, so {1, 3} gives 0b101, and 257 also sets bit 0.
std::uint32_t channelMask(const std::vector<std::uint32_t>& channels) {
    std::uint32_t mask = 0;
    for (std::uint32_t number : channels) {
        const std::uint32_t channel = number & 0xFF;
        if (channel >= 1 && channel <= kWizardChannelCount) mask |= std::uint32_t{1} << (channel - 1);
    }
    return mask;
}

Expected<Bytes, ShowMessage> composeWizardFrame(const WizardRequest& request) {
    const WizardOperation operation = request.operation;
    const OperationCodes& codes = kOperations[static_cast<size_t>(operation)];
    std::uint8_t target = request.address;
    std::uint8_t code = request.withReply ? codes.withReply : codes.withoutReply;
    std::uint32_t value = 0;
    switch (operation) {
    case WizardOperation::QueryStatus:
        // QueryStatus has no code for the no-reply form (0 in the table), so that choice is
        // refused.
        if (!request.withReply) return unexpected(ShowMessage{toGbk("查询状态必须要有返回码！"), {}});
        break;
    case WizardOperation::CloseOne:
    case WizardOperation::OpenOne:
    case WizardOperation::ToggleOne: value = request.channel; break;
    // The jog time fills the top three bytes and the channel the low byte. For example, 500 ms on
    // channel 3 gives 0x0001F403; jog times above 0xFFFFFF ms lose their high bits.
    case WizardOperation::JogOne: value = (request.jogMilliseconds & 0xFFFFFF) << 8 | request.channel; break;
    case WizardOperation::CloseAll: value = 0xFFFFFFFF; break;
    case WizardOperation::OpenAll: break;
    case WizardOperation::CloseGroup:
    case WizardOperation::OpenGroup:
    case WizardOperation::ToggleGroup:
    case WizardOperation::Execute:
        // Only Execute accepts having no channels: it then sends mask 0, which its help text
        // describes as opening every channel.
        if (operation != WizardOperation::Execute && !request.channels)
            return unexpected(ShowMessage{emptyParameterText(operation), caption::notice()});
        value = request.channels ? channelMask(*request.channels) : 0;
        break;
    case WizardOperation::BroadcastAddress:
    case WizardOperation::ChangeAddress:
        if (operation == WizardOperation::BroadcastAddress) target = kEveryModule;
        // The withReply code is sent whatever the reply choice; BroadcastAddress goes to
        // kEveryModule, and the new address is the value.
        code = codes.withReply;
        value = request.newAddress;
        break;
    case WizardOperation::SequenceOpen:
    case WizardOperation::SequenceClose: {
        if (!request.sequence) return unexpected(ShowMessage{emptyParameterText(operation), caption::notice()});
        const WizardInterval interval = encodeInterval(request.sequence->intervalMilliseconds);
        // From the most significant byte: first channel, interval mantissa, interval exponent,
        // last channel.
        value = packBytes(request.sequence->first, interval.mantissa, interval.exponent, request.sequence->last);
        break;
    }
    }
    return frame55(target, code, value);
}

// The address operations never count as awaiting an answer, even when a reply was chosen.
bool wizardExpectsReply(const WizardRequest& request) {
    return request.withReply && request.operation != WizardOperation::BroadcastAddress &&
           request.operation != WizardOperation::ChangeAddress;
}

WizardCommand composeWizardCommand(const WizardChoice& choice) {
    WizardCommand command;
    // With no operation chosen, the command has neither a frame nor a message.
    if (!choice.operation) return command;
    WizardRequest request;
    request.operation = *choice.operation;
    request.address = choice.address;
    request.withReply = choice.withReply;
    // The channel choice is cut to its low byte.
    request.channel = static_cast<std::uint8_t>(choice.channel);
    switch (request.operation) {
    // leadingDecimal reads the jog time from the parameter text; composeWizardFrame later keeps
    // only its low 24 bits.
    case WizardOperation::JogOne: request.jogMilliseconds = leadingDecimal(choice.parameter); break;
    case WizardOperation::CloseGroup:
    case WizardOperation::OpenGroup:
    case WizardOperation::ToggleGroup:
    case WizardOperation::Execute:
        // A blank parameter is no channels given; text that is not a list of numbers gives an empty
        // list (mask 0), after the message.
        if (!isBlankText(choice.parameter)) {
            DecimalList list = parseDecimalList(choice.parameter);
            // Unlike the sequence case below, a list containing non-digits still yields a frame
            // here, so the command can carry both this note and a frame.
            if (list.notDigits) command.messages.push_back(ShowMessage{digitsOnlyText(), {}});
            request.channels = std::move(list.numbers);
        }
        break;
    case WizardOperation::BroadcastAddress:
    case WizardOperation::ChangeAddress:
        // Only the low byte is kept, so 300 becomes 44.
        request.newAddress = static_cast<std::uint8_t>(leadingDecimal(choice.parameter) & 0xFF);
        break;
    case WizardOperation::SequenceOpen:
    case WizardOperation::SequenceClose:
        if (!isBlankText(choice.parameter)) {
            const DecimalList list = parseDecimalList(choice.parameter);
            if (list.notDigits) {
                command.messages.push_back(ShowMessage{digitsOnlyText(), {}});
                // Sequence text containing non-digits stops here: the command carries only the
                // message and no frame.
                return command;
            }
            // First channel, last channel and interval are all needed; a shorter list is refused with
            // the same hint as an empty one rather than sent with made-up values.
            if (list.numbers.size() >= 3)
                request.sequence = WizardSequence{static_cast<std::uint8_t>(list.numbers[0]),
                                                  static_cast<std::uint8_t>(list.numbers[1]), list.numbers[2]};
        }
        break;
    default: break;
    }
    auto frame = composeWizardFrame(request);
    if (frame) {
        command.frame = std::move(*frame);
    } else {
        // A refused request gives its message and no frame.
        command.messages.push_back(std::move(frame.error()));
    }
    return command;
}

std::string wizardFrameText(ByteView frame) { return hexPairs(frame); }

// With no operation chosen, only the address label and the invalid-parameter label are set; the
// enable flags keep their WizardLayout defaults.
WizardLayout wizardLayout(std::optional<WizardOperation> operation) {
    WizardLayout layout;
    layout.addressLabel = toGbk("目标地址");
    if (!operation) {
        layout.parameterLabel = toGbk("无效参数：   ");
        return layout;
    }
    // The arguments, in order: the parameter label (nullptr keeps the current one); whether the
    // address, parameter, channel and reply controls are enabled; and the emptyParameter flag.
    const auto set = [&](const char* label, bool address, bool parameter, bool channel, bool reply,
                         bool emptyParameter) {
        if (label) layout.parameterLabel = toGbk(label);
        layout.address = address;
        layout.parameter = parameter;
        layout.channel = channel;
        layout.reply = reply;
        layout.emptyParameter = emptyParameter;
    };
    switch (*operation) {
    case WizardOperation::QueryStatus:
    case WizardOperation::CloseOne:
    case WizardOperation::OpenOne:
    case WizardOperation::ToggleOne: set("路号(空格间隔):", true, false, true, true, false); break;
    case WizardOperation::JogOne: set("点动时间(毫秒): ", true, true, true, true, false); break;
    case WizardOperation::CloseAll:
    // CloseAll and OpenAll take no parameter, so their parameter label stays as WizardLayout gives
    // it.
    case WizardOperation::OpenAll: set(nullptr, true, false, false, true, false); break;
    case WizardOperation::CloseGroup:
    case WizardOperation::OpenGroup:
    case WizardOperation::ToggleGroup:
    case WizardOperation::Execute: set("路号(哪几路开):", true, true, false, true, true); break;
    // A broadcast needs no address control, since it goes to every module, and no reply control,
    // since no answer is awaited.
    case WizardOperation::BroadcastAddress: set("目标地址:", false, true, false, false, true); break;
    case WizardOperation::ChangeAddress:
        set("目标地址:", true, true, false, false, true);
        // Here the address control picks the module's current address, and the parameter holds the
        // new one.
        layout.addressLabel = toGbk("现有地址");
        break;
    case WizardOperation::SequenceOpen:
    case WizardOperation::SequenceClose:
        set("参数:", true, true, false, true, true);
        layout.addressLabel = toGbk("现有地址");
        break;
    }
    return layout;
}

// The pieces are joined in source text and converted to GBK once; no operation gives an empty
// text.
std::string wizardHelpText(std::optional<WizardOperation> operation) {
    if (!operation) return {};
    constexpr const char* kOneChannel = "选择第几路，选择是否需要回码，无回码命令可以连发";
    constexpr const char* kAll = "选择地址，选择是否需要回码，无回码命令可以连发。";
    constexpr const char* kAllLine = "选择地址，选择是否需要回码，无回码命令可以连发。\r\n";
    constexpr const char* kChannelsNote = "第几路的选择注意事项：直接输入阿拉伯数字，不同的路数中间使用空格隔开。例如：1 3 5 12 就是";
    constexpr const char* kExecuteTitle = "指令执行填写说明：\r\n";
    constexpr const char* kNewAddress = "目标地址中填写需要更改为的目标地址。\r\n";
    constexpr const char* kPowerUp = "Ovrin模块上电十秒以内允许修改地址\r\n";
    constexpr const char* kSequence = "参数中填写：首路 末路 间隔时间\r\n";
    std::string text;
    switch (*operation) {
    case WizardOperation::QueryStatus:
        text = std::string("查询目标模块的状态\r\n") +
               "查询目标模块的状态，不需要选择第几路，也不需要选择是否需要回码，因为查询状态命令是肯定需要回码的。程序使用" +
               "0x10功能码查询，模块收到这个查询指令后返回模块的当前状态。";
        break;
    case WizardOperation::CloseOne: text = std::string("闭合某一路的填写说明：\r\n") + kOneChannel; break;
    case WizardOperation::OpenOne: text = std::string("断开某一路的填写说明：\r\n") + kOneChannel; break;
    case WizardOperation::ToggleOne: text = std::string("翻转某一路的填写说明：\r\n") + kOneChannel; break;
    case WizardOperation::JogOne:
        text = std::string("点动某一路的填写说明：\r\n") + "选择第几路，选择点动的时间，选择是否需要回码，无回码命令可以连发。" +
               "模块收到点动命令后，闭合继电器并等待一段时间后自动断开，点动时间就是继电器闭合的时间。";
        break;
    case WizardOperation::CloseAll: text = std::string("全部闭合填写说明：\r\n") + kAll; break;
    case WizardOperation::OpenAll: text = std::string("全部断开填写说明：\r\n") + kAll; break;
    case WizardOperation::CloseGroup:
        text = std::string("组闭合填写说明：\r\n") + kAllLine + kChannelsNote + "闭合第一路" + "第三路，第五路，和第十二路";
        break;
    case WizardOperation::OpenGroup:
        text = std::string("组断开填写说明：\r\n") + kAllLine + kChannelsNote + "断开第一路" + "第三路第五路和第十二路";
        break;
    case WizardOperation::ToggleGroup:
        text = std::string("组翻转填写说明：\r\n") + kAllLine + kChannelsNote + "翻转第一路" + "第三路第五路和第十二路";
        break;
    case WizardOperation::Execute:
        text = std::string(kExecuteTitle) + kAllLine +
               "第几路的选择注意事项：直接输入需要闭合的路数，不同的路数中间使用空格隔开，其他路断开。例如：1 3 5 12 就是只闭合第一路" +
               "第三路第五路和第十二路，其他所有路断开\r\n" + "如果不填，就是所有路都断开\r\n";
        break;
    case WizardOperation::BroadcastAddress: text = std::string(kExecuteTitle) + kNewAddress + kPowerUp; break;
    case WizardOperation::ChangeAddress:
        text = std::string(kExecuteTitle) + "选择地址中选择需要更改的模块的现有地址。\r\n" + kNewAddress + kPowerUp;
        break;
    case WizardOperation::SequenceOpen:
        text = std::string(kExecuteTitle) + kSequence + "比如 2 8 500  从第二路到第八路 间隔500毫秒依次断开\r\n";
        break;
    case WizardOperation::SequenceClose:
        text = std::string(kExecuteTitle) + kSequence + "比如 2 8 500  从第二路到第八路 间隔500毫秒依次闭合\r\n";
        break;
    }
    return toGbk(text);
}

// The wizard's fixed introduction. It ends with the settings it tells the user to use: hex sending
// at 9600 baud, no parity, 8 data bits, 1 stop bit.
std::string wizardIntroText() {
    return toGbk("使用说明：\r\n"
                 "这个小程序可以生成继电器板的控制命令，选择需要进行的操作，然后点生成命令就可以生成对应的指令。\r\n"
                 "使用十六进制发送，波特率9600,n,8,1");
}

// A fixed label with trailing spaces, separate from the invalid-parameter label that wizardLayout
// gives when no operation is chosen.
std::string wizardInitialParameterLabel() { return toGbk("参数：   "); }

}  // namespace lumio
