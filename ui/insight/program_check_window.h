#pragma once
// The program-check window (程序检查): the findings of the program checks, one a row with its severity
// (icon and colour), store, position, rule and message. A double-click or Enter on a finding asks for a
// jump to its statement; on a finding about the user names it asks for the naming dialog. "重新检查"
// asks the owner for the program again.
#include <QWidget>
#include <vector>

#include "core/analysis/program_checks.h"

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace lumio {

class InsightTable;

class ProgramCheckWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgramCheckWindow(QWidget* parent = nullptr);

    // Checks the program (a whole program: every rule applies) and lists the findings.
    void setProgram(const Program& program, Edition edition = Edition::Current);
    const std::vector<Finding>& findings() const { return findings_; }
    void setListingFont(const QFont& font);

    InsightTable* findingList() const { return list_; }
    QLabel* summary() const { return summary_; }
    QPushButton* recheckButton() const { return recheck_; }

signals:
    // The user wants statement `index` (0-based) of the store with id `storeId`.
    void jumpRequested(int storeId, int index);
    // The user chose a finding about the user names.
    void namesRequested();
    void recheckRequested();

private:
    void activate(QTreeWidgetItem* item);

    std::vector<Finding> findings_;
    QLabel* summary_;
    QPushButton* recheck_;
    InsightTable* list_;
};

}  // namespace lumio
