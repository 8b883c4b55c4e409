#pragma once
// The cross-reference window (查找引用): the uses of the operands named in its name field, or of the
// operands of one statement, with store, position, role and listing line. A double-click or Enter on a
// use asks for a jump to its statement. It shows the program it was last given; the owner gives it
// the program again after a change.
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/analysis/cross_references.h"
#include "core/model/program.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace lumio {

class InsightTable;

class CrossReferenceWindow : public QWidget {
    Q_OBJECT
public:
    explicit CrossReferenceWindow(QWidget* parent = nullptr);
    ~CrossReferenceWindow() override;

    // A copy of the program (its names included) and the edition whose rules apply; the uses of the
    // names in the field are listed again.
    void setProgram(const Program& program, Edition edition = Edition::Current);
    // Lists the uses of the operands statement `index` of `store` touches, and puts their names in the
    // field (the find-references command on a selected line).
    void showStatementOperands(StoreRef store, int index);
    // Lists the uses of the names in `text`: user or default names, separated by blanks or commas.
    void showNames(const QString& text);
    void setListingFont(const QFont& font);

    QLineEdit* nameField() const { return nameField_; }
    InsightTable* useList() const { return uses_; }
    QLabel* summary() const { return summary_; }

signals:
    // The user wants statement `index` (0-based) of the store with id `storeId` (0 main, k function k,
    // 500 + k thread k).
    void jumpRequested(int storeId, int index);

private:
    void search();
    void fillCompleter();
    void activate(QTreeWidgetItem* item);

    std::unique_ptr<Program> program_;
    Edition edition_ = Edition::Current;
    CrossReferences references_;
    std::unique_ptr<ProgramListing> listing_;
    QLineEdit* nameField_;
    QPushButton* findButton_;
    QLabel* summary_;
    InsightTable* uses_;
};

}  // namespace lumio
