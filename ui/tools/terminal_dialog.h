#pragma once
// Ctiaoshi_helper_dlg: the debug terminal (dialog 148, "调试窗口"). A modeless window, created once and
// only hidden afterwards, that shows the bytes the board sends while no device operation is pending (as
// text or hexadecimal) and sends up to five prepared lines, each as text or as hexadecimal bytes.
//
// Received bytes reach the receive box in batches every 50 ms; only the new part of a batch is added. The
// received text is bounded (core/link/terminal_text.h: about 2 MB, the oldest dropped behind a marker),
// and so is the box: at most 20,000 lines of at most 96 characters, the oldest dropped first. Beyond the five rows the window can stamp each
// batch with the time, save what was received, and show the received bytes cut into frames with their
// checks (the frame view).
#include <QDialog>
#include <QTimer>
#include <array>

#include "core/link/terminal_text.h"
#include "core/text/bytes.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lumio {

class Prompter;
class ToolLink;

// The terminal's controls by their resource ids. The send rows have one id each for their check box,
// edit and button, in row order.
enum class TerminalControl {
    HexLabel = 1013,
    ContentLabel = 1021,
    ReceiveBox = 1027,
    ClearButton = 1029,
    ReceiveOn = 1054,
    HexDisplay = 1064,
    OperationLabel = 1070,
    Row1Send = 1055, Row1Edit = 1056, Row1Hex = 1057,
    Row2Hex = 1058, Row2Edit = 1059, Row2Send = 1060,
    Row3Hex = 1061, Row3Edit = 1062, Row3Send = 1063,
    Row4Hex = 1067, Row4Edit = 1068, Row4Send = 1069,
    Row5Hex = 1073, Row5Edit = 1074, Row5Send = 1075,
};

class Ctiaoshi_helper_dlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    static constexpr int kBatchMilliseconds = 50;
    static constexpr int kRowTextLimit = 1000;

    Ctiaoshi_helper_dlg(ToolLink& link, Prompter& prompter, QWidget* parent = nullptr);

    QWidget* control(TerminalControl id) const;
    // The control with resource id `id` (1027 receive box, 1054 接收, ...), null for none.
    QWidget* control(int id) const { return control(static_cast<TerminalControl>(id)); }
    QPlainTextEdit* receiveBox() const { return receiveBox_; }
    QCheckBox* receiveOn() const { return receiveOn_; }
    QCheckBox* hexDisplay() const { return hexDisplay_; }
    QPushButton* clearButton() const { return clear_; }
    // Send row `row` (0..kRows - 1): its hexadecimal check box, its text and its 发送 button.
    QCheckBox* rowHex(int row) const { return rowHex_.at(static_cast<size_t>(row)); }
    QLineEdit* rowEdit(int row) const { return rowEdit_.at(static_cast<size_t>(row)); }
    QPushButton* rowSend(int row) const { return rowSend_.at(static_cast<size_t>(row)); }
    // This editor's additions: 时间标记, 保存接收, 帧视图 and the frame list it shows.
    QCheckBox* timeStamp() const { return stamp_; }
    QPushButton* saveButton() const { return save_; }
    QCheckBox* frameView() const { return frameView_; }
    QPlainTextEdit* frameList() const { return frames_; }
    const TerminalText& received() const { return text_; }
    // Bytes received by the frame view since it was last cleared.
    const Bytes& frameBytes() const { return frameBytes_; }

public slots:
    // Command 32837: create once, lay out, restore, raise, DebugTerminal, show.
    void open();
    // Every byte received while the operation is Idle or DebugTerminal.
    void receiveBytes(const Bytes& bytes);
    // The 50 ms timer.
    void flushPending();
    void sendRow(int row);
    void clearReceived();
    void saveReceived();
    void layOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void build();
    void setHexDisplay(bool on);
    void showAll();
    // The receive box's form of received text: line breaks as the box wants them.
    QString displayed(std::string_view gbk);
    void showFrames();

    ToolLink& link_;
    Prompter& prompter_;
    TerminalText text_;
    QTimer timer_;
    QPlainTextEdit* receiveBox_ = nullptr;
    QCheckBox* receiveOn_ = nullptr;
    QCheckBox* hexDisplay_ = nullptr;
    QPushButton* clear_ = nullptr;
    QCheckBox* stamp_ = nullptr;
    QPushButton* save_ = nullptr;
    QCheckBox* frameView_ = nullptr;
    QPlainTextEdit* frames_ = nullptr;
    QLabel* hexLabel_ = nullptr;
    QLabel* contentLabel_ = nullptr;
    QLabel* operationLabel_ = nullptr;
    std::array<QCheckBox*, kRows> rowHex_{};
    std::array<QLineEdit*, kRows> rowEdit_{};
    std::array<QPushButton*, kRows> rowSend_{};
    Bytes frameBytes_;
    int displayColumn_ = 0;
};

}  // namespace lumio
