#pragma once
// The line beside the progress bar that tells where a transfer stands ("写入 532/1081 块 · 重发 3 ·
// 剩余约 12 秒"), at the right of the status line. Its width does not follow its text, so the 取消
// button beside it stays where it is while the numbers change; in a window too narrow for the whole
// line the end gives way to "…" and the tooltip holds the whole of it.
#include <QLabel>

namespace lumio {

class TransferStatusLabel final : public QLabel {
    Q_OBJECT
public:
    explicit TransferStatusLabel(QWidget* parent = nullptr);

    // The line; empty clears it.
    void showLine(const QString& line);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumio
