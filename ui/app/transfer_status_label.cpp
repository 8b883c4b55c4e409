#include "ui/app/transfer_status_label.h"

#include <QPainter>
#include <algorithm>

namespace lumio {
namespace {

// About the longest line a transfer shows: the largest image is 10,000 blocks.
constexpr const char* kWidestLine = "校验 10000/10000 块 · 重发 999 · 剩余约 59 分 59 秒";
// The narrowest the line becomes before the status line's note gives way.
constexpr const char* kNarrowestLine = "写入 532/1081…";

}  // namespace

TransferStatusLabel::TransferStatusLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("transferStatus"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, 0, 6, 0);  // a little room before the 取消 button
}

void TransferStatusLabel::showLine(const QString& line) {
    setText(line);
    setToolTip(line);
}

QSize TransferStatusLabel::sizeHint() const {
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    return {fontMetrics().horizontalAdvance(QString::fromUtf8(kWidestLine)) + margins, minimumSizeHint().height()};
}

QSize TransferStatusLabel::minimumSizeHint() const {
    // The height of a line of text, whether one is shown or not.
    const int height = std::max(QLabel::minimumSizeHint().height(), fontMetrics().height());
    return {fontMetrics().horizontalAdvance(QString::fromUtf8(kNarrowestLine)), height};
}

void TransferStatusLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), 0, -margin(), 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(room, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

}  // namespace lumio
