// The classic relay test panel on its own: what each button sends, how status frames colour the channel
// buttons, and the address reply.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <vector>

#include "tests/ui/support/scripted_prompter.h"
#include "ui/app/text_contrast.h"
#include "ui/classic/relay_test_panel.h"

namespace lumio {
namespace {

QByteArray frame(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int byte : bytes) out.append(static_cast<char>(byte));
    return out;
}

}  // namespace

class RelayTestPanelTest : public QObject {
    Q_OBJECT

private:
    std::vector<RelayPanelCommand> sent;
    testing::ScriptedPrompter prompter;
    // What the link answers to a send: up (the command went out), or down with its state.
    RelayTestPanel::Sent link;

    std::unique_ptr<RelayTestPanel> makePanel(std::uint8_t address) {
        sent.clear();
        prompter.reset();
        link = {};
        return std::make_unique<RelayTestPanel>(
            [this](const RelayPanelCommand& command) {
                if (link.sent) sent.push_back(command);
                return link;
            },
            address, prompter);
    }
    static void click(const RelayTestPanel& panel, RelayPanelButton button) { panel.commandButton(button)->click(); }

    // The background and caption colours of a channel button's style.
    static std::pair<QColor, QColor> coloursOf(const QPushButton& button) {
        const QRegularExpression style(QStringLiteral("background-color: (#[0-9a-f]{6}); color: (#[0-9a-f]{6});"));
        const QRegularExpressionMatch match = style.match(button.styleSheet());
        if (!match.hasMatch()) return {};
        return {QColor(match.captured(1)), QColor(match.captured(2))};
    }

    static QList<int> closedChannels(const RelayTestPanel& panel) {
        QList<int> closed;
        for (int channel = 1; channel <= kRelayPanelChannels; ++channel)
            if (panel.showsClosed(channel)) closed << channel;
        return closed;
    }

private slots:
    void controlsAndWhatTheButtonsSend() {
        const auto panel = makePanel(5);
        QCOMPARE(panel->windowTitle(), QString::fromUtf8("测试工具"));
        QVERIFY(panel->isModal());
        QCOMPARE(panel->addressList()->count(), 256);
        QCOMPARE(panel->addressList()->currentText(), QStringLiteral("5"));
        QCOMPARE(panel->channelButton(32)->text(), QString::fromUtf8("第32路"));
        panel->channelButton(7)->click();
        panel->addressList()->setCurrentIndex(9);
        prompter.yes();  // 写地址 asks first
        using enum RelayPanelButton;
        for (const RelayPanelButton button : {ReadAddress, WriteAddress, Query, CloseAll, OpenAll}) click(*panel, button);
        const std::vector<RelayPanelCommand> expected{
            {5, 0x20, 7}, {0xF5, 0x40, 0}, {0xF5, 0x41, 9}, {9, 0x10, 0}, {9, 0x13, 0xFFFFFFFF}, {9, 0x13, 0}};
        QVERIFY(sent == expected);
    }

    // 写地址 gives every module on the line the address: it asks first, as the 通信 entry does, and the
    // note line says whether the command went out. Other commands have a word only when they did not.
    void writeAddressAsksFirstAndSaysItWentOut() {
        const QString question = QString::fromUtf8("将把总线上所有模块的地址设为 9（模块上电 10 秒内才接受新地址），继续吗？");
        const struct {
            RelayPanelButton button;
            bool yes;
            bool linkUp;
            std::vector<RelayPanelCommand> sends;
            const char* note;
        } cases[] = {
            {RelayPanelButton::WriteAddress, false, true, {}, ""},
            {RelayPanelButton::WriteAddress, true, true, {{0xF5, 0x41, 9}}, "写地址命令已发出：地址 9"},
            {RelayPanelButton::WriteAddress, true, false, {}, "写地址命令未发出：串口未连接"},
            {RelayPanelButton::Query, false, false, {}, "命令未发出：串口未连接"},
            {RelayPanelButton::Query, false, true, {{9, 0x10, 0}}, ""},
        };
        for (const auto& c : cases) {
            const auto panel = makePanel(9);
            link = {c.linkUp, QString::fromUtf8("串口未连接")};
            const bool asks = c.button == RelayPanelButton::WriteAddress;
            if (asks) c.yes ? prompter.yes() : prompter.no();
            click(*panel, c.button);
            QVERIFY(sent == c.sends);
            QCOMPARE(panel->noteText()->text(), QString::fromUtf8(c.note));
            QCOMPARE(prompter.prompts.size(), asks ? 1 : 0);
            if (asks) {
                QCOMPARE(prompter.prompts[0].kind, testing::Prompt::YesNo);
                QCOMPARE(prompter.prompts[0].text, question);
                QCOMPARE(prompter.prompts[0].caption, QString::fromUtf8("警告"));
            }
            QCOMPARE(prompter.unexpected, 0);
        }
        // A command that goes out clears the last note.
        const auto panel = makePanel(9);
        link = {false, QString::fromUtf8("网络已断开")};
        click(*panel, RelayPanelButton::OpenAll);
        QCOMPARE(panel->noteText()->text(), QString::fromUtf8("命令未发出：网络已断开"));
        link = {};
        click(*panel, RelayPanelButton::OpenAll);
        QCOMPARE(panel->noteText()->text(), QString());
    }

    void statusFramesColourTheChannels() {
        const auto panel = makePanel(1);
        QCOMPARE(panel->channelButton(1)->styleSheet(), QString());
        panel->receiveFrame(frame({0x22, 0x01, 0x10, 0x00, 0x00, 0x00, 0x05, 0x38}));
        QCOMPARE(closedChannels(*panel), (QList<int>{1, 3}));
        // Green for closed, red for open, and a caption that reads well on each (contrast 4.5 or more,
        // where the inverse colours of old gave 1.0 and 2.4).
        const struct {
            int channel;
            QColor background;
        } shown[] = {{1, RelayTestPanel::kClosedColour}, {2, RelayTestPanel::kOpenColour}};
        for (const auto& button : shown) {
            const auto [background, caption] = coloursOf(*panel->channelButton(button.channel));
            QCOMPARE(background, button.background);
            QVERIFY2(contrastRatio(background, caption) >= 4.5, qPrintable(caption.name()));
        }
        QVERIFY(RelayTestPanel::kClosedColour.green() > RelayTestPanel::kClosedColour.red());
        QVERIFY(RelayTestPanel::kOpenColour.red() > RelayTestPanel::kOpenColour.green());
        // Another board's status, a bad sum and a short frame change nothing.
        panel->receiveFrame(frame({0x22, 0x02, 0x10, 0x00, 0x00, 0x00, 0x01, 0x35}));
        panel->receiveFrame(frame({0x22, 0x01, 0x10, 0x00, 0x00, 0x00, 0x01, 0x35}));
        panel->receiveFrame(frame({0x22, 0x01, 0x10}));
        QCOMPARE(closedChannels(*panel), (QList<int>{1, 3}));
        QVERIFY(prompter.prompts.isEmpty());
    }

    // The board tells its channel count by its answer to 全闭合: the channels past it are disabled and
    // keep their plain look; another address starts again.
    void channelCountFromTheAnswerToCloseAll() {
        const auto panel = makePanel(1);
        QCOMPARE(panel->channelCountText()->text(), QString::fromUtf8("本板路数：未知（按“全闭合”，由回码得出）"));
        click(*panel, RelayPanelButton::CloseAll);
        panel->receiveFrame(frame({0x22, 0x01, 0x13, 0x00, 0x00, 0x00, 0xFF, 0x35}));
        QCOMPARE(panel->channelCount(), std::optional<int>(8));
        QCOMPARE(panel->channelCountText()->text(), QString::fromUtf8("本板路数：8（由“全闭合”的回码得出，其后的路不可用）"));
        QCOMPARE(closedChannels(*panel), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        for (int channel = 1; channel <= kRelayPanelChannels; ++channel) {
            QPushButton* button = panel->channelButton(channel);
            QCOMPARE(button->isEnabled(), channel <= 8);
            QCOMPARE(button->styleSheet().isEmpty(), channel > 8);
        }
        // 全断开 answers with the same code and tells nothing new.
        click(*panel, RelayPanelButton::OpenAll);
        panel->receiveFrame(frame({0x22, 0x01, 0x13, 0x00, 0x00, 0x00, 0x00, 0x36}));
        QCOMPARE(panel->channelCount(), std::optional<int>(8));
        QVERIFY(closedChannels(*panel).isEmpty());
        QVERIFY(!panel->channelButton(9)->isEnabled());

        panel->addressList()->setCurrentIndex(2);
        QVERIFY(!panel->channelCount());
        QVERIFY(panel->channelButton(32)->isEnabled());
        QCOMPARE(panel->channelButton(1)->styleSheet(), QString());
    }

    void readableTextOnAnyBackground() {
        const struct {
            QColor background;
            QColor text;
        } cases[] = {{Qt::white, Qt::black}, {Qt::black, Qt::white}, {QColor(0x00, 0xFF, 0x00), Qt::black},
                     {QColor(0x00, 0x00, 0xFF), Qt::white}, {QColor(0x80, 0x00, 0x00), Qt::white}};
        for (const auto& c : cases) QCOMPARE(readableTextOn(c.background), c.text);
        QVERIFY(qAbs(contrastRatio(Qt::black, Qt::white) - 21.0) < 0.01);
        QVERIFY(qAbs(contrastRatio(Qt::red, Qt::red) - 1.0) < 0.01);
    }

    void addressReplyIsShownAndSelected() {
        const auto panel = makePanel(1);
        panel->receiveFrame(frame({0x22, 0x07, 0x40, 0x80, 0x00, 0x00, 0x00, 0xE9}));
        QCOMPARE(prompter.prompts.size(), 1);
        QCOMPARE(prompter.prompts[0].text, QString::fromUtf8("目标模块地址为 7"));
        QCOMPARE(prompter.prompts[0].caption, QString::fromUtf8("读取成功"));
        QCOMPARE(panel->addressList()->currentIndex(), 7);
        QCOMPARE(closedChannels(*panel), (QList<int>{32}));
    }
};

}  // namespace lumio

QTEST_MAIN(lumio::RelayTestPanelTest)
#include "relay_test_panel_test.moc"
