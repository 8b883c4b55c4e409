/*
 * Implements the debug terminal's widgets and its receive and send paths. Bytes from receiveBytes
 * go into text_ and into a bounded copy, frameBytes_, for the frame view. The timer, started by
 * open(), calls flushPending every kBatchMilliseconds; flushPending appends only the newly flushed
 * text, with line breaks added by displayed(), and redraws the frame list. Switching hex display
 * rebuilds the whole box through showAll, and clearReceived empties every buffer and the column
 * count. Closing or Escape only hides the window and closes the terminal on the link.
 */
#include "ui/tools/terminal_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTime>

#include "core/link/frame_view.h"
#include "core/link/hex_text.h"
#include "ui/app/prompter.h"
#include "link/qt_text.h"
#include "ui/tools/tool_link.h"

namespace lumio {
namespace {

// The source literals are UTF-8, so labels and captions are built through fromUtf8.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The receive box holds at most this many lines, the oldest dropped first, and starts a new line after
// this many characters: a text widget slows down on very long lines, and a hexadecimal stream has none.
constexpr int kDisplayLines = 10000;
// Hexadecimal lines are full ones, twice the characters of a typical text line: half as many keep the
// box's cost per batch the same.
constexpr int kHexDisplayLines = 5000;
constexpr int kDisplayLineLength = 96;  // 32 bytes in hexadecimal

using enum TerminalControl;
// The enum ids are not in row order (row 1's button comes before its edit), so these tables give
// each row index its ids; control() and build() both look them up by row.
constexpr TerminalControl kRowCheckIds[] = {Row1Hex, Row2Hex, Row3Hex, Row4Hex, Row5Hex};
constexpr TerminalControl kRowEditIds[] = {Row1Edit, Row2Edit, Row3Edit, Row4Edit, Row5Edit};
constexpr TerminalControl kRowButtonIds[] = {Row1Send, Row2Send, Row3Send, Row4Send, Row5Send};
// The frame view looks at the last bytes received only.
constexpr size_t kFrameViewBytes = 16 * 1024;

}  // namespace

Ctiaoshi_helper_dlg::Ctiaoshi_helper_dlg(ToolLink& link, Prompter& prompter, QWidget* parent)
    : QDialog(parent), link_(link), prompter_(prompter) {
    setObjectName(QStringLiteral("debugTerminal"));
    setWindowTitle(text("调试窗口"));
    setModal(false);
    setSizeGripEnabled(true);
    build();
    // The interval is set here, but the timer only starts in open().
    timer_.setInterval(kBatchMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &Ctiaoshi_helper_dlg::flushPending);
    resize(640, 600);
}

void Ctiaoshi_helper_dlg::build() {
    // All five rows share the object names "rowHex", "rowEdit" and "rowSend", so only the
    // "controlId" property tells them apart.
    const auto named = [](QWidget* widget, TerminalControl id, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setProperty("controlId", static_cast<int>(id));
    };
    receiveBox_ = new QPlainTextEdit(this);
    receiveBox_->setReadOnly(true);
    receiveBox_->setUndoRedoEnabled(false);
    receiveBox_->setMaximumBlockCount(kDisplayLines);
    named(receiveBox_, ReceiveBox, "receiveBox");
    receiveOn_ = new QCheckBox(text("接收"), this);
    // Receiving starts on; while it is off, receiveBytes drops the bytes instead of keeping them
    // for later.
    receiveOn_->setChecked(true);
    named(receiveOn_, ReceiveOn, "receiveOn");
    hexDisplay_ = new QCheckBox(text("16进制显示"), this);
    named(hexDisplay_, HexDisplay, "hexDisplay");
    connect(hexDisplay_, &QCheckBox::toggled, this, &Ctiaoshi_helper_dlg::setHexDisplay);
    clear_ = new QPushButton(text("清空接收"), this);
    named(clear_, ClearButton, "clearReceived");
    connect(clear_, &QPushButton::clicked, this, &Ctiaoshi_helper_dlg::clearReceived);

    hexLabel_ = new QLabel(text("16进制"), this);
    named(hexLabel_, HexLabel, "hexLabel");
    contentLabel_ = new QLabel(text("数据内容/字符串内容"), this);
    named(contentLabel_, ContentLabel, "contentLabel");
    operationLabel_ = new QLabel(text("操作"), this);
    named(operationLabel_, OperationLabel, "operationLabel");
    for (int row = 0; row < kRows; ++row) {
        rowHex_[row] = new QCheckBox(this);
        rowHex_[row]->setToolTip(text("16进制"));
        named(rowHex_[row], kRowCheckIds[row], "rowHex");
        rowEdit_[row] = new QLineEdit(this);
        named(rowEdit_[row], kRowEditIds[row], "rowEdit");
        rowSend_[row] = new QPushButton(text("发送"), this);
        named(rowSend_[row], kRowButtonIds[row], "rowSend");
        // The row is captured by value, so each button sends its own row.
        connect(rowSend_[row], &QPushButton::clicked, this, [this, row] { sendRow(row); });
    }

    // This editor's additions: a time stamp per batch, saving what was received, the frame view.
    stamp_ = new QCheckBox(text("时间标记"), this);
    // These controls have no TerminalControl id, so control() never returns them; they are reached
    // through their accessors and object names.
    stamp_->setObjectName(QStringLiteral("timeStamp"));
    stamp_->setToolTip(text("每批接收数据前加上接收时间"));
    save_ = new QPushButton(text("保存接收"), this);
    save_->setObjectName(QStringLiteral("saveReceived"));
    connect(save_, &QPushButton::clicked, this, &Ctiaoshi_helper_dlg::saveReceived);
    frameView_ = new QCheckBox(text("帧视图"), this);
    frameView_->setObjectName(QStringLiteral("frameView"));
    frameView_->setToolTip(text("把接收的字节按通信帧分开显示，并标出校验是否正确"));
    frames_ = new QPlainTextEdit(this);
    frames_->setObjectName(QStringLiteral("frameList"));
    frames_->setReadOnly(true);
    frames_->setUndoRedoEnabled(false);
    frames_->hide();
    // Toggling redoes the layout, because the receive box then shares its width with the frame
    // list, and redraws the frames from frameBytes_.
    connect(frameView_, &QCheckBox::toggled, this, [this](bool on) {
        frames_->setVisible(on);
        layOut();
        showFrames();
    });
}

// Fixed geometry anchored to the bottom edge. For h = 600 the receive box is 250 high, the check
// boxes sit at y 260, the labels at 350 and the five rows at 380, 420, … 540.
void Ctiaoshi_helper_dlg::layOut() {
    const int w = width();
    const int h = height();
    // A window shorter than 350 pixels gives the box zero height rather than a negative one.
    const int receiveHeight = std::max(h - 350, 0);
    if (frameView_->isChecked()) {
        // For w = 641 the box gets 320 pixels and the frame list the remaining 321.
        receiveBox_->setGeometry(0, 0, w / 2, receiveHeight);
        frames_->setGeometry(w / 2, 0, w - w / 2, receiveHeight);
    } else {
        receiveBox_->setGeometry(0, 0, w, receiveHeight);
    }
    receiveOn_->setGeometry(20, h - 340, 80, 30);
    stamp_->setGeometry(110, h - 340, 90, 30);
    frameView_->setGeometry(210, h - 340, 80, 30);
    hexDisplay_->setGeometry(w / 2, h - 340, 110, 30);
    clear_->setGeometry(w - 180, h - 340, 60, 30);
    save_->setGeometry(w - 110, h - 340, 90, 30);
    hexLabel_->setGeometry(0, h - 250, 150, 25);
    contentLabel_->setGeometry(w / 2, h - 250, 150, 25);
    operationLabel_->setGeometry(w - 100, h - 250, 150, 25);
    for (int row = 0; row < kRows; ++row) {
        const int y = h - 220 + row * 40;
        rowHex_[row]->setGeometry(20, y, 20, 20);
        rowEdit_[row]->setGeometry(50, y, std::max(w - 200, 0), 30);
        rowSend_[row]->setGeometry(w - 120, y, 100, 30);
    }
}

// Single controls are matched first, then the row tables; an id matching neither, including any
// int cast in by the other overload, gives null.
QWidget* Ctiaoshi_helper_dlg::control(TerminalControl id) const {
    switch (id) {
    case HexLabel: return hexLabel_;
    case ContentLabel: return contentLabel_;
    case ReceiveBox: return receiveBox_;
    case ClearButton: return clear_;
    case ReceiveOn: return receiveOn_;
    case HexDisplay: return hexDisplay_;
    case OperationLabel: return operationLabel_;
    default: break;
    }
    for (int row = 0; row < kRows; ++row) {
        if (id == kRowCheckIds[row]) return rowHex_[row];
        if (id == kRowEditIds[row]) return rowEdit_[row];
        if (id == kRowButtonIds[row]) return rowSend_[row];
    }
    return nullptr;
}

// The layout runs before the window is shown so the controls match its current size.
void Ctiaoshi_helper_dlg::open() {
    timer_.start();
    layOut();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    link_.openTerminal();
    show();
}

void Ctiaoshi_helper_dlg::receiveBytes(const Bytes& bytes) {
    if (!receiveOn_->isChecked()) return;
    text_.receive(bytes);
    frameBytes_ += bytes;
    // Trimming waits until the buffer passes 32 KiB and then keeps the last 16 KiB, so the erase
    // runs rarely: 32,769 bytes become 16,384.
    if (frameBytes_.size() > 2 * kFrameViewBytes) frameBytes_.erase(0, frameBytes_.size() - kFrameViewBytes);
}

void Ctiaoshi_helper_dlg::flushPending() {
    // No pending bytes means no stamp and no redraw on that tick.
    if (!text_.hasPending()) return;
    // Without the check box the stamp is an empty string.
    const std::string stamp =
        stamp_->isChecked() ? QTime::currentTime().toString(QStringLiteral("[HH:mm:ss.zzz]")).toStdString() : std::string();
    const TerminalText::Batch batch = text_.flush(stamp);
    // A flush can give an empty batch even when something was pending.
    if (batch.empty()) return;
    // Only the new part is added; the box drops its oldest lines by itself.
    QTextCursor cursor = receiveBox_->textCursor();
    // The edit's own cursor is moved to the end and set back, so the view follows the newest text.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(displayed(batch.appended));
    receiveBox_->setTextCursor(cursor);
    receiveBox_->ensureCursorVisible();
    if (frameView_->isChecked()) showFrames();
}

QString Ctiaoshi_helper_dlg::displayed(std::string_view gbk) {
    const QString text = fromGbk(gbk);
    QString lines;
    // Room for the text plus one break per kDisplayLineLength characters.
    lines.reserve(text.size() + text.size() / kDisplayLineLength + 1);
    // displayColumn_ carries over between calls, so a line spread over batches still wraps at 96
    // characters. With the column at 95 and a batch "abc": 'a' makes 96, 'b' would make 97, so a
    // break goes in first and 'b' starts column 1.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // CR LF is one line break.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) continue;
        if (c == QLatin1Char('\n')) {
            displayColumn_ = 0;
        } else if (++displayColumn_ > kDisplayLineLength) {
            lines += QLatin1Char('\n');
            displayColumn_ = 1;
        }
        lines += c;
    }
    return lines;
}

void Ctiaoshi_helper_dlg::showAll() {
    // The whole text is redrawn from the start of a line, so the carried column starts again at
    // zero.
    displayColumn_ = 0;
    receiveBox_->setPlainText(displayed(text_.text()));
    receiveBox_->moveCursor(QTextCursor::End);
}

void Ctiaoshi_helper_dlg::showFrames() {
    if (!frameView_->isChecked()) return;
    QStringList lines;
    // The frames are cut again from the whole buffer on each call, at most 32 KiB.
    for (const CutFrame& frame : cutFrames(frameBytes_)) lines << fromGbk(frameLine(frame));
    frames_->setPlainText(lines.join(QLatin1Char('\n')));
    frames_->moveCursor(QTextCursor::End);
}

void Ctiaoshi_helper_dlg::setHexDisplay(bool on) {
    text_.setHexDisplay(on);
    // The line limit changes before the rebuild, so the rebuilt text is cut to the new limit.
    receiveBox_->setMaximumBlockCount(on ? kHexDisplayLines : kDisplayLines);
    showAll();
}

void Ctiaoshi_helper_dlg::clearReceived() {
    text_.clear();
    frameBytes_.clear();
    // The column is reset too; otherwise the next batch would wrap early.
    displayColumn_ = 0;
    receiveBox_->clear();
    frames_->clear();
}

void Ctiaoshi_helper_dlg::sendRow(int row) {
    // A row outside 0..kRows - 1 is ignored.
    if (row < 0 || row >= kRows) return;
    QLineEdit* edit = rowEdit_[row];
    // A row of kRowTextLimit (1000) characters or more is not sent, and no message is shown.
    if (edit->text().size() >= kRowTextLimit) return;
    const Bytes typed = gbkOf(edit->text());
    Bytes bytes = typed;
    if (rowHex_[row]->isChecked()) {
        const HexText parsed = parseHexText(typed);
        // Only too many tokens stops the send; with any other status, parsed.bytes is sent.
        if (parsed.status == HexTextStatus::TooManyTokens) {
            prompter_.inform(fromGbk(tooManyHexTokensText()), text("提示"));
            return;
        }
        bytes = parsed.bytes;
        // The edit is rewritten as the parsed pairs, so the row shows the bytes that were actually
        // sent.
        edit->setText(fromGbk(hexPairs(bytes)));
    }
    link_.sendTerminalBytes(bytes);
}

void Ctiaoshi_helper_dlg::saveReceived() {
    // The filter is written in the "name|pattern||" form and converted by fileFilterFrom; an empty
    // path means the user cancelled.
    const QString path = prompter_.saveFileName(fileFilterFrom(text("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*||")), {});
    if (path.isEmpty()) return;
    // The bytes as received (GBK), through a temporary file renamed over the target.
    QSaveFile file(path);
    const std::string& bytes = text_.text();
    // Any failure among open, write and commit gives one message; without a commit, QSaveFile
    // drops the temporary file and leaves the target as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 ||
        !file.commit()) {
        prompter_.inform(text("无法保存文件：") + path, text("错误"));
    }
}

void Ctiaoshi_helper_dlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

// A double click on the dialog also re-runs the layout.
void Ctiaoshi_helper_dlg::mouseDoubleClickEvent(QMouseEvent* event) {
    QDialog::mouseDoubleClickEvent(event);
    layOut();
}

void Ctiaoshi_helper_dlg::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window alive; it is hidden and the link's terminal is closed,
    // as in reject().
    event->ignore();
    hide();
    link_.closeTerminal();
}

void Ctiaoshi_helper_dlg::reject() {
    // Escape hides the window like its close box; it is never destroyed.
    hide();
    link_.closeTerminal();
}

}  // namespace lumio
