/*
 * Runs a BoardScanner over a ScanPlan and lists what it reports. search() replaces any earlier
 * scanner, clears the list and connects the scanner's probing, progressed, found, unreachable and
 * finished signals to the status line, the bar and the list. Board rows carry their index in
 * boards_ under kBoardRole; notes and unreachable endpoints carry none and cannot be selected,
 * which is how useSelected and updateButtons tell them apart. updateButtons runs after each change
 * of state, and done() stops a running scan on any way of closing.
 */
#include "ui/dialogs/board_search_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/gbk.h"
#include "link/qt_text.h"

namespace lumio {
namespace {

constexpr int kBoardRole = Qt::UserRole + 1;  // the index into boards_, on rows that hold a board

// The serial ports form one part and each endpoint another; the parts are joined into one
// sentence. With neither, the text says there is no serial port to search.
QString scopeText(const ScanPlan& plan) {
    QStringList parts;
    if (!plan.serialPorts.isEmpty())
        parts.push_back(QStringLiteral("%1 个串口（%2）以 %3 种波特率")
                            .arg(plan.serialPorts.size())
                            .arg(plan.serialPorts.join(QStringLiteral("、")))
                            .arg(plan.rates.size()));
    for (const ScanEndpoint& endpoint : plan.endpoints) parts.push_back(QStringLiteral("%1:%2").arg(endpoint.host).arg(endpoint.port));
    if (parts.isEmpty()) return QStringLiteral("没有可搜索的串口。");
    return QStringLiteral("搜索 %1。只读取地址和硬件信息，不改动目标板。").arg(parts.join(QStringLiteral("，以及 ")));
}

}  // namespace

BoardSearchDialog::BoardSearchDialog(ScanPlan plan, QWidget* parent) : QDialog(parent), plan_(std::move(plan)) {
    setWindowTitle(QStringLiteral("搜索目标板"));
    scope_ = new QLabel(scopeText(plan_), this);
    scope_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("searchProgress"));
    progress_->setTextVisible(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("searchStatus"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("boardList"));
    // At least 48 'M' widths wide and eight lines high.
    list_->setMinimumSize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 48, fontMetrics().height() * 8);

    auto* buttons = new QDialogButtonBox(this);
    stopButton_ = buttons->addButton(QStringLiteral("停止"), QDialogButtonBox::ActionRole);
    stopButton_->setObjectName(QStringLiteral("stopButton"));
    useButton_ = buttons->addButton(QStringLiteral("使用"), QDialogButtonBox::AcceptRole);
    useButton_->setObjectName(QStringLiteral("useButton"));
    closeButton_ = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    // Enter takes the chosen board, not 停止.
    stopButton_->setAutoDefault(false);
    useButton_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scope_);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);

    // One button does both jobs: it stops a running search, and otherwise searches again. stopped_
    // lets onFinished say the search was stopped.
    connect(stopButton_, &QPushButton::clicked, this, [this] {
        if (searching()) {
            stopped_ = true;
            scanner_->stop();
        } else {
            search();
        }
    });
    connect(useButton_, &QPushButton::clicked, this, &BoardSearchDialog::useSelected);
    connect(closeButton_, &QPushButton::clicked, this, &BoardSearchDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { useSelected(); });
    connect(list_, &QListWidget::currentRowChanged, this, &BoardSearchDialog::updateButtons);
    updateButtons();
}

BoardSearchDialog::~BoardSearchDialog() {
    // The scanner is a child and is deleted only after this body; disconnecting keeps any signal
    // it sends meanwhile from reaching a dialog that is half destroyed.
    if (scanner_ != nullptr) scanner_->disconnect(this);
}

bool BoardSearchDialog::searching() const { return scanner_ != nullptr && scanner_->isRunning(); }

QString BoardSearchDialog::boardText(const FoundBoard& board) {
    QStringList parts{board.where()};
    if (!board.network) parts.push_back(QString::number(board.rate));
    parts.push_back(QStringLiteral("地址%1").arg(board.address));
    parts.push_back(board.summary ? fromGbk(boardSummaryText(*board.summary))
                                  : QStringLiteral("没有硬件信息（目标板可能需要别的识别文字）"));
    return parts.join(QStringLiteral(" · "));
}

void BoardSearchDialog::search() {
    if (searching()) return;
    // Deferred to the event loop, so an old scanner that may still be on the call stack is not
    // deleted under itself.
    if (scanner_ != nullptr) scanner_->deleteLater();
    boards_.clear();
    list_->clear();
    // The note row has no role and no flags, so it cannot be chosen.
    if (!linkInUse_.isEmpty()) {
        auto* note = new QListWidgetItem(
            QStringLiteral("编辑器正连接着 %1：那里的目标板要先断开编辑器的连接才搜索得到").arg(linkInUse_), list_);
        note->setFlags(Qt::NoItemFlags);
    }
    stopped_ = false;
    scanner_ = new BoardScanner(plan_, this);
    // At least 1, so a plan with nothing to ask still has a range that onFinished can fill.
    progress_->setRange(0, std::max(1, scanner_->total()));
    progress_->setValue(0);
    connect(scanner_, &BoardScanner::probing, this, [this](const QString& where, quint32 rate) {
        // A rate of zero reads as connecting to an endpoint; any other rate as asking a port at
        // that rate.
        status_->setText(rate != 0 ? QStringLiteral("正在询问 %1（%2）…").arg(where).arg(rate)
                                   : QStringLiteral("正在连接 %1…").arg(where));
    });
    connect(scanner_, &BoardScanner::progressed, this, [this](int done, int) { progress_->setValue(done); });
    connect(scanner_, &BoardScanner::found, this, &BoardSearchDialog::addBoard);
    connect(scanner_, &BoardScanner::unreachable, this, &BoardSearchDialog::addUnreachable);
    connect(scanner_, &BoardScanner::finished, this, &BoardSearchDialog::onFinished);
    scanner_->start();
    updateButtons();
}

void BoardSearchDialog::addBoard(const FoundBoard& board) {
    auto* item = new QListWidgetItem(boardText(board), list_);
    // The size before the push_back is the new board's index: the first board gets 0.
    item->setData(kBoardRole, static_cast<int>(boards_.size()));
    boards_.push_back(board);
    // The first board found is the one 使用 takes unless another is chosen.
    if (boards_.size() == 1) list_->setCurrentItem(item);
    updateButtons();
}

void BoardSearchDialog::addUnreachable(const QString& where, const QString& reason) {
    auto* item = new QListWidgetItem(QStringLiteral("%1：%2").arg(where, reason), list_);
    // Unreachable rows get no role and cannot be selected.
    item->setFlags(Qt::NoItemFlags);
}

void BoardSearchDialog::onFinished() {
    // Filled whether the scan ran to the end or was stopped.
    progress_->setValue(progress_->maximum());
    const QString found = boards_.isEmpty() ? QStringLiteral("没有找到目标板。") : QStringLiteral("找到 %1 块目标板。").arg(boards_.size());
    status_->setText((stopped_ ? QStringLiteral("已停止：") : QStringLiteral("搜索完毕：")) + found);
    updateButtons();
}

void BoardSearchDialog::useSelected() {
    const QListWidgetItem* item = list_->currentItem();
    // Notes, unreachable rows and no selection are ignored.
    if (item == nullptr || !item->data(kBoardRole).isValid()) return;
    // Set before the signal, so a slot that calls chosen() finds the board.
    chosen_ = boards_.at(item->data(kBoardRole).toInt());
    emit boardChosen(*chosen_);
    accept();
}

void BoardSearchDialog::done(int result) {
    // Closing ends the search: every port it opened is let go.
    if (searching()) {
        stopped_ = true;
        // Reached on accept, reject and Escape alike.
        scanner_->stop();
    }
    QDialog::done(result);
}

void BoardSearchDialog::updateButtons() {
    stopButton_->setText(searching() ? QStringLiteral("停止") : QStringLiteral("重新搜索"));
    const QListWidgetItem* item = list_->currentItem();
    // Only a row that holds a board can be used.
    useButton_->setEnabled(item != nullptr && item->data(kBoardRole).isValid());
}

}  // namespace lumio
