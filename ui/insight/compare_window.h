#pragma once
// The compare window: two programs side by side, one store at a time (the stores that differ, and the
// user names when they differ), statements aligned row by row and coloured by change: changed yellow,
// removed red, added green. F8 and Shift+F8 (and the buttons) go to the next and previous difference,
// across stores. A double-click or Enter on a row asks for a jump to its statement in the left program,
// which is the editor's.
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/analysis/program_compare.h"
#include "core/model/program.h"

class QComboBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace lumio {

class CompareModel;

class CompareWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompareWindow(QWidget* parent = nullptr);
    ~CompareWindow() override;

    // Copies of both programs (their names included) and the edition whose stores count; the titles
    // head the two sides («编辑器中的程序», «文件 line3.zt5», «目标板（地址 1）»). Shows the first
    // difference, and no note.
    void setPrograms(const Program& left, const Program& right, Edition edition = Edition::Current,
                     const QString& leftTitle = "编辑器中的程序", const QString& rightTitle = "文件中的程序");
    // The left program changed (the editor's, after an edit): compares it again with the same right
    // program, and stays at the store and row shown where that store still differs.
    void setLeftProgram(const Program& left);
    void setListingFont(const QFont& font);
    // A line under the summary about what the comparison cannot show (threads an edition drops, a
    // damaged read-back); hidden when empty.
    void setNote(const QString& note);

    const ProgramComparison& comparison() const { return comparison_; }
    // The store (or the names) shown, as its entry in the store list; -1 when the programs are the same.
    int shownEntry() const;
    // Goes to the next or previous difference, into the next or previous store past the last or first.
    void nextDifference();
    void previousDifference();

    QComboBox* storeList() const { return stores_; }
    QTableView* table() const { return table_; }
    CompareModel* model() const { return model_; }
    QLabel* summary() const { return summary_; }
    QLabel* note() const { return note_; }
    QLabel* position() const { return position_; }

signals:
    // The user wants statement `index` (0-based) of the store with id `storeId` in the left program.
    void jumpRequested(int storeId, int index);

protected:
    // Enter on the table's current row jumps, as a double-click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Compares left_ with right_ and fills the store list; false when the programs are the same.
    bool compare();
    void showEntry(int entry);
    // Rows where a run of differing rows starts, in the shown store.
    std::vector<int> differenceStarts() const;
    void selectDifference(int number);
    void updatePosition();
    void activate(const QModelIndex& index);

    std::unique_ptr<Program> left_;
    std::unique_ptr<Program> right_;
    Edition edition_ = Edition::Current;
    QString leftTitle_;
    QString rightTitle_;
    ProgramComparison comparison_;
    int currentDifference_ = -1;  // in differenceStarts() of the shown store

    QLabel* summary_;
    QLabel* note_;
    QComboBox* stores_;
    QPushButton* previousButton_;
    QPushButton* nextButton_;
    QLabel* position_;
    QTableView* table_;
    CompareModel* model_;
};

}  // namespace lumio
