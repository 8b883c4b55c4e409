#pragma once
// The 搜索 of the communication settings dialog: asks every serial port it is given, at each rate, and
// the one TCP endpoint of the dialog's fields (network mode only), who is there, with the search `lumio
// scan` runs (link/board_scanner.h). It shows the boards in a list as they answer, with the progress and
// a 停止 button; 使用 (or a double-click) hands the chosen board back. Nothing is written to any board.
// The dialog stays responsive: the search runs in the event loop, each probe a few hundred milliseconds.
#include <QDialog>
#include <QList>
#include <optional>

#include "link/board_scanner.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace lumio {

class BoardSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit BoardSearchDialog(ScanPlan plan, QWidget* parent = nullptr);
    ~BoardSearchDialog() override;

    // The link the editor holds open (a port, or host:port), empty when none: a board there does not
    // answer a second connection, so the list says to disconnect first.
    void setLinkInUse(const QString& where) { linkInUse_ = where; }
    // Starts (or starts again) the search.
    void search();
    // The board chosen with 使用.
    std::optional<FoundBoard> chosen() const { return chosen_; }
    bool searching() const;

    // One board as the list shows it: "/dev/ttyUSB0 · 115200 · 地址1 · 5.0内核 · 固件版本 16 · 程序空间 499999 字节".
    static QString boardText(const FoundBoard& board);

signals:
    void boardChosen(const lumio::FoundBoard& board);

protected:
    void done(int result) override;

private:
    void addBoard(const FoundBoard& board);
    void addUnreachable(const QString& where, const QString& reason);
    void onFinished();
    void useSelected();
    void updateButtons();
    QString linkInUse_;

    ScanPlan plan_;
    BoardScanner* scanner_ = nullptr;
    QList<FoundBoard> boards_;  // by row of the list, for the rows that hold a board
    std::optional<FoundBoard> chosen_;
    bool stopped_ = false;

    QLabel* scope_;
    QProgressBar* progress_;
    QLabel* status_;
    QListWidget* list_;
    QPushButton* stopButton_;
    QPushButton* useButton_;
    QPushButton* closeButton_;
};

}  // namespace lumio
