#pragma once
// The main window's program-insight entries and their windows (ui/insight):
//   编辑 → 查找引用 (Shift+F12)  the uses of the operands of the selected line, in the main list or in
//                              the function or thread list that is the active window; with no line
//                              chosen, the window waits for a typed name
//   工具 → 程序检查              the findings of the program checks; a program whose checks find errors
//                              is written to a board only after a question (LinkPanel::writeAll), and
//                              a No there brings this window up
//   文件 → 比较文件…             the editor's program (left) against a program file (right)
//   通信 → 与目标板比较           the editor's program (left) against the board's, once the link panel
//                              has read it (LinkPanel::compareWithBoard)
//   查看差异                     in the box of a verified write whose read-back differs: the program
//                              written (left) against the one read back (right)
// What loading left out of the right-hand program (the threads of a current program in the classic
// editor, a store too long to load) is not compared, and the window's note says so.
// Each window is modeless, made on first use as a child of the main window and kept. A window follows
// the program: after a change it shows the program again (at once when it is visible, else when it is
// next shown), so its rows never point at lines that moved. A double-click on a row selects the
// statement in the main list, or in the function or thread list, opened as needed.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "core/model/program.h"
#include "core/text/bytes.h"
#include "ui/app/dropped_content_text.h"

namespace lumio {

class ActionRegistry;
class CMy1Dlg;
class CompareWindow;
class CrossReferenceWindow;
class ProgramCheckWindow;

class InsightWindows final : public QObject {
    Q_OBJECT
public:
    // The windows of `window` (their parent), on its document.
    explicit InsightWindows(CMy1Dlg& window);

    // Serves 查找引用, 程序检查 and 比较文件….
    void bind(ActionRegistry& actions);

    // 查找引用: the selected line of the active list.
    void findReferences();
    // The uses of the operands of statement `index` of `store`.
    CrossReferenceWindow& showReferences(StoreRef store, int index);
    // 程序检查: the window, the program checked again, brought up.
    ProgramCheckWindow& showChecks();
    // 比较文件…: asks for a program file and compares; a file the editor would not open is refused
    // with the box 打开 shows.
    void compareWithFile();
    // The editor's program (left) against `right` (a file's, a board's), which `rightTitle` names
    // («文件 line3.zt5»), with `note` under the summary. The window keeps `right` and compares again
    // after every change.
    CompareWindow& showComparison(const Program& right, const QString& rightTitle, const QString& note = {});
    // 与目标板比较: the editor's program against the program image read from the board at `moduleAddress`.
    CompareWindow& showBoardComparison(ByteView image, int moduleAddress);
    // 查看差异: the program written against the bytes read back, which differ from byte `offset` on. The
    // left side is the program as it was written, and stays so while the editor's program changes; a
    // row jumps into the editor's program only while that is still the program written.
    CompareWindow& showWriteDifference(ByteView written, ByteView readBack, std::uint32_t offset, int moduleAddress);

    // Selects statement `index` of the store with id `storeId` in its list and brings that list up;
    // false when the program has no such statement.
    bool jumpTo(int storeId, int index);

    // The windows, null before their first use.
    CrossReferenceWindow* crossReferenceWindow() const;
    ProgramCheckWindow* checkWindow() const;
    CompareWindow* compareWindow() const;

protected:
    // The function and thread lists get the 查找引用 key when they first show.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One window and the program generation it shows.
    template <class Window>
    struct Shown {
        QPointer<Window> window;
        std::uint64_t generation = 0;
    };

    CrossReferenceWindow& referencesWindow();
    ProgramCheckWindow& checksWindow();
    CompareWindow& comparisonWindow();
    // A new window: a tool window of the main window, with the listing font, closed by Esc.
    void prepare(QWidget& window, const QString& name);
    // Where a window stands when first shown.
    void place(QWidget& window);
    void bringUp(QWidget& window);

    void programChanged();
    // Shows the program again in every visible window that shows an older one.
    void refreshVisible();
    void refreshReferences();
    void refreshChecks();
    void refreshComparison();
    // A window asks for a jump: when it showed an older program it shows the current one instead,
    // and says so, for its rows may have moved.
    void jumpFrom(QWidget& window, bool current, int storeId, int index);

    // The compare window's note on what loading `image` leaves out of its program, if anything.
    QString leftOutNote(ByteView image, DroppedFrom from, const Program& loaded) const;

    CMy1Dlg& window_;
    QAction* findReferencesAction_ = nullptr;
    std::uint64_t generation_ = 1;
    QTimer refreshTimer_;
    QString compareFolder_;
    Shown<CrossReferenceWindow> references_;
    Shown<ProgramCheckWindow> checks_;
    Shown<CompareWindow> compare_;
    // The compare window's left side is the editor's program (and follows it), not a program written.
    bool compareFollowsEditor_ = true;
};

}  // namespace lumio
