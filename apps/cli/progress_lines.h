#pragma once
// Progress on a terminal: one line per board, redrawn in place at most every 100 ms (the cursor goes
// back up over the lines and writes them again), so several boards written at once each keep their own
// line. Anything else printed while the lines stand first calls finish(): the lines stay as they were
// last drawn and the output continues below them.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <cstdio>

namespace lumio::cli {

class ProgressLines final : public QObject {
public:
    ProgressLines(std::FILE* stream, int lines, QObject* parent = nullptr);

    void set(int line, const QString& text);
    // Draws what is pending; the next output starts below the lines. A later set() draws them afresh
    // below that output.
    void finish();
    // Takes the lines off the screen (a line of output goes where they stood); they come back, below
    // it, at the next redraw.
    void clear();

private:
    void draw();

    std::FILE* stream_;
    QStringList texts_;
    QTimer timer_;
    bool dirty_ = false;
    bool standing_ = false;  // drawn, and the cursor is just below them
};

// "[#####       ] " for `done` of `total` (empty brackets while the total is not known).
QString progressBar(quint32 done, quint32 total);

}  // namespace lumio::cli
