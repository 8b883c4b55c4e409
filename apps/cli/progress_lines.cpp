#include "apps/cli/progress_lines.h"

#include <algorithm>

namespace lumio::cli {
namespace {

constexpr int kRedrawMilliseconds = 100;
constexpr int kBarWidth = 20;

}  // namespace

ProgressLines::ProgressLines(std::FILE* stream, int lines, QObject* parent) : QObject(parent), stream_(stream), timer_(this) {
    for (int line = 0; line < lines; ++line) texts_.push_back(QString());
    timer_.setInterval(kRedrawMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (dirty_) draw();
    });
}

void ProgressLines::set(int line, const QString& text) {
    if (line < 0 || line >= texts_.size() || texts_[line] == text) return;
    texts_[line] = text;
    dirty_ = true;
    // The first drawing at once; then with the clock.
    if (!timer_.isActive()) {
        draw();
        timer_.start();
    }
}

void ProgressLines::finish() {
    if (dirty_) draw();
    timer_.stop();
    standing_ = false;
}

void ProgressLines::clear() {
    if (!standing_) return;
    // ESC [ J: erase from the cursor to the end of the screen.
    std::fprintf(stream_, "\x1b[%dA\x1b[J", static_cast<int>(texts_.size()));
    std::fflush(stream_);
    standing_ = false;
    dirty_ = true;
}

void ProgressLines::draw() {
    // ESC [ n A: the cursor up n lines; ESC [ K: erase to the end of the line.
    if (standing_) std::fprintf(stream_, "\x1b[%dA", static_cast<int>(texts_.size()));
    for (const QString& text : texts_) std::fprintf(stream_, "\r%s\x1b[K\n", text.toUtf8().constData());
    std::fflush(stream_);
    standing_ = true;
    dirty_ = false;
}

QString progressBar(quint32 done, quint32 total) {
    const int filled = total == 0 ? 0 : static_cast<int>(std::min<quint64>(done, total) * kBarWidth / total);
    return QStringLiteral("[%1%2] ").arg(QString(filled, QLatin1Char('#')), QString(kBarWidth - filled, QLatin1Char(' ')));
}

}  // namespace lumio::cli
