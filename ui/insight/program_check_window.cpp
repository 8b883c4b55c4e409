/*
 * Runs the program checks on a given program and shows each finding as a row with severity, place,
 * rule and message, then summarises the counts per severity. Each row stores its finding's index
 * in findings_, so activating it emits a jump to the finding's statement, or a request for the
 * names when the finding has no place. The recheck button only emits recheckRequested; the owner
 * is expected to call setProgram again, which rebuilds the list and keeps the user's row and
 * scroll position.
 */
#include "ui/insight/program_check_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "link/qt_text.h"
#include "ui/insight/insight_table.h"

namespace lumio {
namespace {

enum Column { SeverityColumn, StoreColumn, PositionColumn, RuleColumn, MessageColumn };
// Item data of the first column: the finding's index in findings().
constexpr int kFindingRole = Qt::UserRole;

QColor severityColour(Severity severity) {
    switch (severity) {
        case Severity::Error: return QColor(0xC0, 0x10, 0x10);
        case Severity::Warning: return QColor(0xB0, 0x60, 0x00);
        case Severity::Info: return QColor(0x20, 0x50, 0xA0);
    }
    // Reached only for a value outside the three handled severities; the caller then sets an
    // invalid colour.
    return {};
}

QStyle::StandardPixmap severityIcon(Severity severity) {
    switch (severity) {
        case Severity::Error: return QStyle::SP_MessageBoxCritical;
        case Severity::Warning: return QStyle::SP_MessageBoxWarning;
        case Severity::Info: return QStyle::SP_MessageBoxInformation;
    }
    return QStyle::SP_MessageBoxInformation;
}

}  // namespace

ProgramCheckWindow::ProgramCheckWindow(QWidget* parent)
    : QWidget(parent),
      summary_(new QLabel(this)),
      recheck_(new QPushButton("重新检查(&R)", this)),
      list_(new InsightTable({"级别", "位置", "行", "规则", "说明"}, this)) {
    setWindowTitle("程序检查");
    auto* top = new QHBoxLayout;
    top->addWidget(summary_, 1);
    top->addWidget(recheck_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    connect(recheck_, &QPushButton::clicked, this, &ProgramCheckWindow::recheckRequested);
    connect(list_, &InsightTable::rowActivated, this, &ProgramCheckWindow::activate);
    resize(1100, 420);
}

void ProgramCheckWindow::setListingFont(const QFont& font) { list_->setRowFont(font); }

void ProgramCheckWindow::setProgram(const Program& program, Edition edition) {
    findings_ = checkProgram(program, LangContext{edition, &program.names});
    // Checked again after a change: the row the user was at stays chosen where it still exists.
    const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    const int top = list_->verticalScrollBar()->value();
    list_->clear();
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < findings_.size(); ++i) {
        const Finding& finding = findings_[i];
        auto* item = new QTreeWidgetItem;
        item->setIcon(SeverityColumn, style()->standardIcon(severityIcon(finding.severity)));
        item->setText(SeverityColumn, fromGbk(severityWord(finding.severity)));
        item->setForeground(SeverityColumn, severityColour(finding.severity));
        // Findings with a place name a statement; the others concern user names, so the position
        // column stays empty and the store column says so.
        if (finding.place) {
            item->setText(StoreColumn, fromGbk(finding.place->store.displayName(&program.names)));
            item->setText(PositionColumn, QString::number(finding.place->index + 1));
        } else {
            item->setText(StoreColumn, "用户名称");
        }
        item->setTextAlignment(PositionColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(RuleColumn, QString::fromStdString(finding.rule));
        // The rule's summary is converted from UTF-8, whereas the messages and severity words go
        // through fromGbk.
        item->setToolTip(RuleColumn, QString::fromUtf8(checkRule(finding.rule)->summary));
        item->setText(MessageColumn, fromGbk(finding.message));
        item->setToolTip(MessageColumn, item->text(MessageColumn));
        item->setData(SeverityColumn, kFindingRole, static_cast<int>(i));
        items << item;
    }
    list_->addTopLevelItems(items);
    list_->fitColumns();
    if (!items.isEmpty()) list_->setCurrentItem(items.front());
    list_->keepPlace(row, top);

    const size_t errors = countFindings(findings_, Severity::Error);
    const size_t warnings = countFindings(findings_, Severity::Warning);
    const size_t infos = countFindings(findings_, Severity::Info);
    summary_->setText(findings_.empty() ? QString("检查完毕，没有发现问题。")
                                        : QString("检查完毕：%1 个错误，%2 个警告，%3 条信息。").arg(errors).arg(warnings).arg(infos));
}

void ProgramCheckWindow::activate(QTreeWidgetItem* item) {
    if (!item) return;
    // A finding with no place has no statement to jump to, so the owner is asked for the names
    // instead.
    const Finding& finding = findings_.at(static_cast<size_t>(item->data(SeverityColumn, kFindingRole).toInt()));
    if (finding.place)
        emit jumpRequested(finding.place->store.id(), static_cast<int>(finding.place->index));
    else
        emit namesRequested();
}

}  // namespace lumio
