/*
 * Manages the cross-reference, program-check and compare windows of the main window. It makes each
 * one on first use, binds the menu actions to them, places and raises them, and routes their row
 * double-clicks back into the editor's lists. Each document change bumps generation_, and each
 * window records the generation it last showed. A single-shot timer refreshes the visible stale
 * windows once a burst of edits ends. A jump from a stale window refreshes it instead, and the
 * user is asked to choose again.
 */
#include "ui/app/insight_windows.h"

#include <QApplication>
#include <QChildEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <filesystem>

#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "ui/app/action_registry.h"
#include "ui/app/file_failure_text.h"
#include "ui/app/listing_font.h"
#include "ui/app/main_window.h"
#include "ui/app/statement_list.h"
#include "ui/app/document_notifier.h"
#include "ui/app/window_placement.h"
#include "ui/dialogs/function_list_dialog.h"
#include "ui/dialogs/list_windows.h"
#include "ui/insight/compare_window.h"
#include "ui/insight/cross_reference_window.h"
#include "ui/insight/insight_table.h"
#include "ui/insight/program_check_window.h"
#include "ui/link/link_panel.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Edits come in bursts (the statement editor applies each change as it is typed): the windows show
// the program again once the burst has passed.
constexpr int kRefreshDelayMilliseconds = 150;
// How far a window opens from another insight window that stands where it would open.
constexpr int kOffset = 48;

const FileFilter& programFilter() {
    // Parsed once on first use and reused by every 比较文件… dialog.
    static const FileFilter filter = fileFilterFrom(text("程序文件(*.zt5)|*.zt5|所有文件(*.*)|*.*||"));
    return filter;
}

// Goes through QFile::encodeName, the local 8-bit encoding of file names.
std::filesystem::path filePath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

// The line 查找引用 works on: the caret line when it is selected, else the highest selected one.
int chosenLine(const Clist_command& list) {
    const std::vector<int> selected = list.selectedLines();
    const int caret = list.caretLine();
    // Example: with {2,5,7} selected and the caret on 5, the result is 5; with the caret on 3 it
    // is 7, the last of selectedLines; with nothing selected it is -1.
    if (std::ranges::find(selected, caret) != selected.end()) return caret;
    return selected.empty() ? -1 : selected.back();
}

ByteView viewOf(const QByteArray& bytes) { return ByteView(bytes.constData(), static_cast<size_t>(bytes.size())); }

}  // namespace

// Parented to the main window, so it is destroyed along with it.
InsightWindows::InsightWindows(CMy1Dlg& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("insightWindows"));
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshDelayMilliseconds);
    // Each change restarts the timer, so refreshVisible runs 150 ms after the last change of a
    // burst.
    connect(&refreshTimer_, &QTimer::timeout, this, &InsightWindows::refreshVisible);
    connect(&window_.notifier(), &DocumentNotifier::changed, this, &InsightWindows::programChanged);
    // A program whose checks found errors was not written: the findings are what the user wants next.
    if (LinkPanel* link = window_.linkPanel()) {
        connect(link, &LinkPanel::writeStoppedByChecks, this, [this] { showChecks(); });
        connect(link, &LinkPanel::boardProgramRead, this,
                [this](const QByteArray& image, int moduleAddress) { showBoardComparison(viewOf(image), moduleAddress); });
        connect(link, &LinkPanel::differenceRequested, this,
                [this](const QByteArray& written, const QByteArray& readBack, quint32 offset, int moduleAddress) {
                    showWriteDifference(viewOf(written), viewOf(readBack), offset, moduleAddress);
                });
    }
    // Watches the main window's child events so that list windows made later get the 查找引用 action.
    window_.installEventFilter(this);
}

CrossReferenceWindow* InsightWindows::crossReferenceWindow() const { return references_.window; }
ProgramCheckWindow* InsightWindows::checkWindow() const { return checks_.window; }
CompareWindow* InsightWindows::compareWindow() const { return compare_.window; }

void InsightWindows::bind(ActionRegistry& actions) {
    actions.bind(ActionId::FindReferences, this, [this] { findReferences(); });
    actions.bind(ActionId::CheckProgram, this, [this] { showChecks(); });
    actions.bind(ActionId::CompareFile, this, [this] { compareWithFile(); });
    findReferencesAction_ = actions.action(ActionId::FindReferences);
}

// Only ChildPolished events of the main window are acted on. A list polished again adds the action
// again, and QWidget::addAction ignores an action it already has. No event is consumed, since the
// base filter returns false.
bool InsightWindows::eventFilter(QObject* watched, QEvent* event) {
    // The key works where the lines are: a list window gets the entry's action (and with it Shift+F12)
    // once it is fully made, which its first showing marks.
    if (watched == &window_ && event->type() == QEvent::ChildPolished && findReferencesAction_)
        if (auto* list = qobject_cast<Chanshu_dlg*>(static_cast<QChildEvent*>(event)->child()))
            list->addAction(findReferencesAction_);
    return QObject::eventFilter(watched, event);
}

void InsightWindows::prepare(QWidget& made, const QString& name) {
    made.setObjectName(name);
    made.setWindowFlag(Qt::Window);
    made.resize(sizeWithinScreen(made, made.size()));
    // Esc closes (hides) it, as it closes the function list.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), &made);
    connect(close, &QShortcut::activated, &made, &QWidget::close);
}

void InsightWindows::place(QWidget& shown) {
    // A main window with no screen leaves the new window wherever the system puts it.
    const QScreen* screen = window_.screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QSize size = shown.frameGeometry().size();
    // Centres the window on the main window's frame. Example: a main centre of (800,500) and a
    // size of 400x300 give (600,350).
    QPoint topLeft = window_.frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    // Apart from another insight window standing there already.
    for (const QWidget* other : {static_cast<QWidget*>(references_.window), static_cast<QWidget*>(checks_.window),
                                 static_cast<QWidget*>(compare_.window)})
        if (other && other != &shown && other->isVisible() && (other->pos() - topLeft).manhattanLength() < kOffset)
            topLeft = offsetPlacement(other->pos(), size, QPoint(kOffset, kOffset), available);
    // Clamps the point into the available area. std::max keeps the upper bound no lower than the
    // left edge, so a window wider than the area sticks to the left. Example: an area 1920 wide
    // and a width of 400 allow x from 0 to 1520.
    topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() + 1 - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), std::max(available.top(), available.bottom() + 1 - size.height())));
    shown.move(topLeft);
}

void InsightWindows::bringUp(QWidget& shown) {
    // The first showing: over the main window, where a dialog of it would open. Later ones keep the
    // place the user gave it.
    if (!shown.isVisible() && !shown.testAttribute(Qt::WA_Moved) && &shown != &window_) place(shown);
    // A minimized window is restored first; show alone keeps it minimized.
    if (shown.isMinimized()) shown.showNormal();
    shown.show();
    shown.raise();
    shown.activateWindow();
}

CrossReferenceWindow& InsightWindows::referencesWindow() {
    // Made once; later calls return the kept window.
    if (references_.window) return *references_.window;
    auto* made = new CrossReferenceWindow(&window_);
    prepare(*made, QStringLiteral("crossReferenceWindow"));
    made->setListingFont(listingFont());
    connect(made, &CrossReferenceWindow::jumpRequested, this, [this, made](int storeId, int index) {
        // Whether the rows are current is decided by comparing generations at the time of the
        // click.
        jumpFrom(*made, references_.generation == generation_, storeId, index);
    });
    references_.window = made;
    // Filled at creation, unlike the check window, which showChecks fills, and the compare window,
    // which setPrograms fills.
    refreshReferences();
    return *made;
}

ProgramCheckWindow& InsightWindows::checksWindow() {
    if (checks_.window) return *checks_.window;
    auto* made = new ProgramCheckWindow(&window_);
    prepare(*made, QStringLiteral("programCheckWindow"));
    made->setListingFont(listingFont());
    connect(made, &ProgramCheckWindow::jumpRequested, this, [this, made](int storeId, int index) {
        jumpFrom(*made, checks_.generation == generation_, storeId, index);
    });
    connect(made, &ProgramCheckWindow::namesRequested, this, [this] { window_.listWindows().openGlobalNaming(); });
    // A recheck reads the editor's program again and records its generation.
    connect(made, &ProgramCheckWindow::recheckRequested, this, &InsightWindows::refreshChecks);
    checks_.window = made;
    return *made;
}

CompareWindow& InsightWindows::comparisonWindow() {
    if (compare_.window) return *compare_.window;
    auto* made = new CompareWindow(&window_);
    prepare(*made, QStringLiteral("compareWindow"));
    made->setListingFont(listingFont());
    connect(made, &CompareWindow::jumpRequested, this, [this, made](int storeId, int index) {
        jumpFrom(*made, compare_.generation == generation_, storeId, index);
    });
    compare_.window = made;
    return *made;
}

void InsightWindows::findReferences() {
    StoreRef store = StoreRef::main();
    // Defaults to the main store and the main list.
    const Clist_command* list = window_.mainList();
    // The function or thread list the user works in, when it is the active window.
    if (auto* lists = qobject_cast<Chanshu_dlg*>(QApplication::activeWindow()); lists && lists->parent() == &window_) {
        store = lists->shownStore();
        list = lists->statementList();
    }
    const int line = chosenLine(*list);
    if (line >= 0) {
        showReferences(store, line);
        return;
    }
    // No line: the window waits for a name.
    CrossReferenceWindow& references = referencesWindow();
    // Brings stale content up to date before the user types a name.
    if (references_.generation != generation_) refreshReferences();
    bringUp(references);
    references.nameField()->setFocus();
    references.nameField()->selectAll();
}

CrossReferenceWindow& InsightWindows::showReferences(StoreRef store, int index) {
    CrossReferenceWindow& references = referencesWindow();
    if (references_.generation != generation_) refreshReferences();
    references.showStatementOperands(store, index);
    bringUp(references);
    references.useList()->setFocus();
    return references;
}

ProgramCheckWindow& InsightWindows::showChecks() {
    ProgramCheckWindow& checks = checksWindow();
    // The checks run anew on every request, whatever the generation.
    refreshChecks();
    bringUp(checks);
    checks.findingList()->setFocus();
    return checks;
}

void InsightWindows::compareWithFile() {
    // The dialog opens in the last compare folder, else the current file's folder, else the
    // editor's last folder.
    QString folder = compareFolder_;
    if (folder.isEmpty() && !window_.currentPath().isEmpty()) folder = QFileInfo(window_.currentPath()).absolutePath();
    if (folder.isEmpty()) folder = window_.lastFolder();
    const QString path = window_.prompter().openFileName(programFilter(), folder);
    if (path.isEmpty()) return;
    // The folder is remembered even when the read then fails.
    compareFolder_ = QFileInfo(path).absolutePath();
    const auto read = readProgramFile(filePath(path), window_.edition());
    if (!read) {
        informOpenFailure(window_.prompter(), read.error(), programFileMessage);
        return;
    }
    Program right;
    loadProgramImage(right, *read, window_.edition());
    // The note reports what loading the file under the editor's edition left out.
    showComparison(right, text("文件 %1").arg(QFileInfo(path).fileName()), leftOutNote(*read, DroppedFrom::File, right));
}

QString InsightWindows::leftOutNote(ByteView image, DroppedFrom from, const Program& loaded) const {
    const DroppedOnLoad dropped = droppedOnLoad(image, window_.edition());
    return dropped ? droppedFromComparison(dropped, from, &loaded.names) : QString();
}

CompareWindow& InsightWindows::showComparison(const Program& right, const QString& rightTitle, const QString& note) {
    CompareWindow& comparison = comparisonWindow();
    comparison.setPrograms(window_.program(), right, window_.edition(), text("编辑器中的程序"), rightTitle);
    comparison.setNote(note);
    comparison.setWindowTitle(text("比较程序 - %1").arg(rightTitle));
    // The left side is the editor's program, so its rows are current now and later edits refresh
    // it.
    compareFollowsEditor_ = true;
    compare_.generation = generation_;
    bringUp(comparison);
    comparison.table()->setFocus();
    return comparison;
}

CompareWindow& InsightWindows::showBoardComparison(ByteView image, int moduleAddress) {
    Program board;
    loadProgramImage(board, image, window_.edition());
    return showComparison(board, text("目标板（地址 %1）").arg(moduleAddress), leftOutNote(image, DroppedFrom::Board, board));
}

CompareWindow& InsightWindows::showWriteDifference(ByteView written, ByteView readBack, std::uint32_t offset,
                                                   int moduleAddress) {
    const Edition edition = window_.edition();
    Program writtenProgram;
    loadProgramImage(writtenProgram, written, edition);
    Program held;
    loadProgramImage(held, readBack, edition);

    CompareWindow& comparison = comparisonWindow();
    const QString rightTitle = text("目标板读回（地址 %1）").arg(moduleAddress);
    comparison.setPrograms(writtenProgram, held, edition, text("写入的程序"), rightTitle);
    // The note is one string, and each sentence ends with 。, so they are joined with nothing
    // between them.
    QStringList note{text("写入后校验：第 %1 字节起与写入的不一致。").arg(offset)};
    if (imageIntegrity(readBack, edition) != ImageIntegrity::Intact)
        note << text("读回的数据校验值不符（目标板保存的程序已损坏），按读回的内容显示。");
    // comparison() is read after setPrograms, so it reflects the two programs just set.
    if (comparison.comparison().same())
        note << text("两边各段程序和用户名称都相同：不一致的字节在文件头（长度、校验值）或不属于任何一段程序的位置。");
    if (const QString leftOut = leftOutNote(readBack, DroppedFrom::Board, held); !leftOut.isEmpty()) note << leftOut;
    comparison.setNote(note.join(QString()));
    comparison.setWindowTitle(text("比较程序 - %1").arg(rightTitle));
    // Rows jump into the editor's program only while it is the program written.
    compareFollowsEditor_ = false;
    // Rows may jump only when the editor's program still builds to exactly the bytes written.
    // Otherwise the generation is set to 0, which never equals generation_ because generation_
    // starts at 1 and only grows, so every jump from this window is treated as stale.
    compare_.generation = buildProgramImage(window_.program(), edition) == written ? generation_ : 0;
    bringUp(comparison);
    comparison.table()->setFocus();
    return comparison;
}

bool InsightWindows::jumpTo(int storeId, int index) {
    const std::optional<StoreRef> store = StoreRef::fromId(storeId, window_.edition());
    // Rejects an id unknown to this edition, a negative index, or an index past the end, e.g.
    // index 10 of a store of 10 statements.
    if (!store || index < 0 || static_cast<size_t>(index) >= window_.program().store(*store).count()) return false;
    if (store->isMain()) {
        Clist_command* list = window_.mainList();
        list->selectOnly(index);
        list->showCaret();
        bringUp(window_);
        list->setFocus();
        return true;
    }
    // Functions and threads have separate list windows; the matching one is opened, then switched
    // to the store's number.
    Chanshu_dlg& lists = store->kind() == StoreKind::Function ? window_.listWindows().openFunctionList() : window_.listWindows().openThreadList();
    lists.showStore(store->number());
    Clist_command* list = lists.statementList();
    list->selectOnly(index);
    list->showCaret();
    bringUp(lists);
    list->setFocus();
    return true;
}

void InsightWindows::jumpFrom(QWidget& from, bool current, int storeId, int index) {
    // current is true when the window's generation matched at the time of the click.
    if (current) {
        jumpTo(storeId, index);
        return;
    }
    // The row was made from an older program: its line may have moved.
    if (&from == references_.window) refreshReferences();
    if (&from == checks_.window) refreshChecks();
    // A compare window holding a written program cannot be refreshed from the editor, so the jump
    // is refused with a note and nothing is refreshed.
    if (&from == compare_.window && !compareFollowsEditor_) {
        window_.status().showNote(text("编辑器中的程序已不是写入的程序，无法转到这一行。"));
        return;
    }
    // The other windows are refreshed, and the user picks the row again in the updated list.
    if (&from == compare_.window) refreshComparison();
    window_.status().showNote(text("程序已修改，列表已按当前程序更新，请重新选择。"));
}

void InsightWindows::programChanged() {
    // Every change advances the generation, which makes each window's recorded generation stale.
    ++generation_;
    const auto visible = [](const QWidget* shown) { return shown && shown->isVisible(); };
    // Hidden windows are not refreshed now; refreshVisible skips them, and the show paths refresh
    // a stale window when it comes up.
    if (visible(references_.window) || visible(checks_.window) || visible(compare_.window)) refreshTimer_.start();
}

void InsightWindows::refreshVisible() {
    const auto stale = [this](const QWidget* shown, std::uint64_t generation) {
        // Stale means made, visible and showing an older generation.
        return shown && shown->isVisible() && generation != generation_;
    };
    if (stale(references_.window, references_.generation)) refreshReferences();
    if (stale(checks_.window, checks_.generation)) refreshChecks();
    if (stale(compare_.window, compare_.generation)) refreshComparison();
}

void InsightWindows::refreshReferences() {
    // The window must exist; every caller reaches this after referencesWindow() or with the window
    // already visible.
    references_.window->setProgram(window_.program(), window_.edition());
    references_.generation = generation_;
}

void InsightWindows::refreshChecks() {
    checks_.window->setProgram(window_.program(), window_.edition());
    checks_.generation = generation_;
}

void InsightWindows::refreshComparison() {
    // A program written stays as it was written.
    if (!compareFollowsEditor_) return;
    // Only the left side is replaced; the right-hand program set by showComparison stays.
    compare_.window->setLeftProgram(window_.program());
    compare_.generation = generation_;
}

}  // namespace lumio
