/*
 * Shows the functions or the threads of the main window's program: the store chosen in the name
 * list is listed on the right, and edits to it go through a ListController that acts on the store
 * shown at the time of each call. Every control is kept in controls_ under its ListControl id,
 * which both the fixed layout and the "resourceId" property use. Choosing a line asks for the
 * statement editor through statementEditorRequested. Changes to the document come back through the
 * notifier, and showCurrentStore then refills the names and the listing while it keeps the top
 * line and the remembered line.
 */
#include "ui/dialogs/function_list_dialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <algorithm>
#include <filesystem>

#include "core/editing/store_edit.h"
#include "core/lang/operands/rename_table.h"
#include "core/model/program_files.h"
#include "core/text/bytes.h"
#include "ui/app/colour_menu.h"
#include "ui/app/listing_font.h"
#include "ui/app/document_notifier.h"
#include "ui/app/list_controller.h"
#include "ui/app/listing_source.h"
#include "ui/app/main_window.h"
#include "ui/app/prompter.h"
#include "link/qt_text.h"
#include "ui/app/search_keys.h"
#include "ui/app/statement_list.h"
#include "ui/app/window_placement.h"

namespace lumio {
namespace {

// Every caption in this file is a UTF-8 literal and passes through here, so the Chinese text
// reaches Qt intact.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Functions and threads are numbered alike.
static_assert(kFunctionCount == kThreadCount);
// One count serves both modes, and the static_assert keeps the loops over store numbers right for
// threads as well as functions.
constexpr int kStoreCount = kFunctionCount;
// Built from data and size because the extension is a string view, not a null-terminated string.
const QString kBlockExtension = QString::fromLatin1(kBlockFileExtension.data(), kBlockFileExtension.size());

}  // namespace

// Fixed pixel places: the top row is 30 high and the lists fill the rest. For a 1000×640 client
// and a name-list width of 120, the lists are 590 high, the name list is (0,30,120,590) and the
// statement list is (120,30,880,590).
std::vector<ListControlPlace> functionListLayout(QSize client, int nameListWidth) {
    // The lists start at y=30 and stop 20 short of the bottom edge, hence 50.
    const int listHeight = client.height() - 50;
    using enum ListControl;
    return {
        {ImportButton, QRect(0, 0, 60, 30)},
        {ExportButton, QRect(60, 0, 60, 30)},
        {AddButton, QRect(240, 0, 60, 30)},
        {DeleteButton, QRect(300, 0, 60, 30)},
        {DeleteAllButton, QRect(360, 0, 120, 30)},
        {SearchEdit, QRect(500, 0, 200, 30)},
        {FindButton, QRect(700, 0, 60, 30)},
        {NameList, QRect(0, 30, nameListWidth, listHeight)},
        {StatementList, QRect(nameListWidth, 30, client.width() - nameListWidth, listHeight)},
    };
}

// The main window is the Qt parent, so it owns this dialog.
Chanshu_dlg::Chanshu_dlg(Mode mode, CMy1Dlg& mainWindow) : QDialog(&mainWindow), mode_(mode), main_(mainWindow) {
    setObjectName(mode == Mode::Functions ? QStringLiteral("functionList") : QStringLiteral("threadList"));
    setModal(false);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    buildContextMenu();
    resize(sizeWithinScreen(*this, QSize(1000, 640)));
    // Created after the controls because it needs list_. The lambdas ask for the shown store and
    // the prompter on each call, so the commands follow later store changes. The colour menu's
    // lambda uses commands_ only when chosen, so building it before this line is fine.
    commands_ = std::make_unique<ListController>(
        main_.document(), *list_, [this] { return shownStore(); }, [this]() -> Prompter& { return prompter(); });
    connect(&main_.notifier(), &DocumentNotifier::changed, this, &Chanshu_dlg::documentChanged);
}

Chanshu_dlg::~Chanshu_dlg() = default;

QString Chanshu_dlg::modeWord() const { return mode_ == Mode::Functions ? text("函数") : text("线程"); }

// Dereferenced without a check, so it relies on current_ being a valid store number
// (1..kStoreCount).
StoreRef Chanshu_dlg::shownStore() const { return *StoreRef::of(kind(), current_); }

const ProgramStore& Chanshu_dlg::store() const { return main_.program().store(shownStore()); }

// Store number n sits at index n-1 of this span.
std::span<const ProgramStore> Chanshu_dlg::stores() const {
    const Program& program = main_.program();
    if (mode_ == Mode::Functions) return program.functions;
    return program.threads;
}

Prompter& Chanshu_dlg::prompter() { return main_.prompter(); }

void Chanshu_dlg::buildControls() {
    auto button = [&](ListControl id, const char* caption, const char* name, void (Chanshu_dlg::*handler)()) {
        auto* widget = new QPushButton(text(caption), this);
        widget->setObjectName(QString::fromLatin1(name));
        // Without auto-default, Enter in the dialog presses none of these buttons.
        widget->setAutoDefault(false);
        controls_[id] = widget;
        connect(widget, &QPushButton::clicked, this, handler);
        return widget;
    };
    using enum ListControl;
    button(ImportButton, "导入", "importButton", &Chanshu_dlg::importBlockFile);
    button(ExportButton, "导出", "exportButton", &Chanshu_dlg::exportBlockFile);
    addButton_ = button(AddButton, "添加", "addButton", &Chanshu_dlg::addStatement);
    button(DeleteButton, "删除", "deleteButton", &Chanshu_dlg::deleteSelected);
    button(DeleteAllButton, "删除全部", "deleteAllButton", &Chanshu_dlg::deleteAll);
    button(FindButton, "查找", "findButton", &Chanshu_dlg::findNext);

    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("searchEdit"));
    controls_[SearchEdit] = searchEdit_;
    connect(searchEdit_, &QLineEdit::returnPressed, this, &Chanshu_dlg::findNext);
    addSearchKeys(*this, *searchEdit_, [this] { findNext(); });

    nameList_ = new QListWidget(this);
    nameList_->setObjectName(QStringLiteral("nameList"));
    // One row names one store, so only one can be selected.
    nameList_->setSelectionMode(QAbstractItemView::SingleSelection);
    nameList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nameList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    controls_[NameList] = nameList_;
    // fillNames blocks this signal while it refills, so it fires only when the current row really
    // changes.
    connect(nameList_, &QListWidget::currentRowChanged, this, &Chanshu_dlg::nameSelected);

    list_ = new Clist_command(this);
    list_->setObjectName(QStringLiteral("statementList"));
    controls_[StatementList] = list_;
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Chanshu_dlg::listSelectionChanged);
    connect(list_, &Clist_command::editRequested, this, &Chanshu_dlg::listDoubleClicked);
    connect(list_, &Clist_command::contextMenuRequested, this,
            [this](const QPoint& position) { contextMenu_->popup(position); });

    // Each control carries its numeric id, for example the delete button 1007, which control(int)
    // maps back.
    for (const auto& [id, widget] : controls_) widget->setProperty("resourceId", static_cast<int>(id));

    // The main window's undo and redo keys work here too: it is the one history of the program.
    auto shortcut = [this](QKeySequence keys, void (CMy1Dlg::*command)()) {
        // The shortcuts belong to this window but run the main window's commands. Ctrl+Y and
        // Ctrl+Shift+Z both redo.
        connect(new QShortcut(keys, this), &QShortcut::activated, &main_, command);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &CMy1Dlg::undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &CMy1Dlg::redo);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &CMy1Dlg::redo);
}

void Chanshu_dlg::buildContextMenu() {
    // Menu 143, popup "函数右键".
    contextMenu_ = new QMenu(text("函数右键"), this);
    contextMenu_->setObjectName(QStringLiteral("listContextMenu"));
    auto entry = [&](const char* caption, const char* name, void (Chanshu_dlg::*handler)()) {
        QAction* action = contextMenu_->addAction(text(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    entry("剪切", "contextCut", &Chanshu_dlg::cut);
    entry("复制", "contextCopy", &Chanshu_dlg::copy);
    entry("粘贴", "contextPaste", &Chanshu_dlg::paste);
    // Where lines carry colours, the shown function's selected lines are coloured from here.
    if (main_.profile().hasLineColours)
        addColourMenu(contextMenu_, "context", [this](std::uint8_t code) { commands_->setColour(code); });
    contextMenu_->addSeparator();
    entry("导入语句块", "contextBlockPair", &Chanshu_dlg::insertBlockPair);
}

// Null for any id with no control, such as an unknown number passed to control(int).
QWidget* Chanshu_dlg::control(ListControl id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

void Chanshu_dlg::applyLayout() {
    if (!list_) return;
    for (const ListControlPlace& place : functionListLayout(size(), nameListWidth_))
        if (QWidget* widget = control(place.id)) widget->setGeometry(place.rect);
}

void Chanshu_dlg::open() {
    // The first store that holds statements is picked. If functions 1 and 2 are empty and 3 is
    // not, 3 is shown; if all are empty, 1 is shown.
    current_ = 1;
    for (int number = 1; number <= kStoreCount; ++number)
        if (!stores()[static_cast<size_t>(number - 1)].empty()) {
            current_ = number;
            break;
        }
    list_->setFont(listingFont());
    setWindowTitle(mode_ == Mode::Functions ? text("函数列表") : text("线程列表"));
    searchPosition_ = {};
    // "添加" works only once a statement editor listens.
    addButton_->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&Chanshu_dlg::statementEditorRequested)));
    showCurrentStore();
    applyLayout();
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

// Each line is the display name plus two spaces, with "√" added for stores that hold statements.
// Widths are measured with one extra mark, so unmarked lines keep room for it.
void Chanshu_dlg::fillNames() {
    static const QString mark = text("√");
    const QFontMetrics metrics(nameList_->font());
    int widest = 0;
    QStringList lines;
    for (int number = 1; number <= kStoreCount; ++number) {
        const std::string name = StoreRef::of(kind(), number)->displayName(&main_.program().names);
        QString line = fromGbk(name) + QStringLiteral("  ");
        if (!stores()[static_cast<size_t>(number - 1)].empty()) line += mark;
        widest = std::max(widest, metrics.horizontalAdvance(line + mark));
        lines << line;
    }
    {
        // Without the blocker, clearing and re-selecting would call nameSelected, then showStore,
        // then showCurrentStore again, in the middle of the refill.
        const QSignalBlocker blocker(nameList_);
        nameList_->clear();
        nameList_->addItems(lines);
        nameList_->setCurrentRow(current_ - 1);
    }
    // The widest line with a mark to spare, plus what the list itself takes beside its text: frame,
    // item margins and the scroll bar.
    const int chrome = 2 * nameList_->frameWidth() + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8 +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // For example, a widest line of 150 with a chrome of 30 gives 180, while a widest line of 60
    // still gives the minimum of 120. The layout is redone only when the width changes.
    const int width = std::max(kMinimumNameListWidth, widest + chrome);
    if (width != nameListWidth_) {
        nameListWidth_ = width;
        applyLayout();
    }
}

void Chanshu_dlg::showCurrentStore() {
    // The top line is taken before the rows are replaced and put back afterwards, so refilling
    // does not scroll the listing.
    const int top = list_->topLine();
    fillNames();
    list_->listing().setRows(listingRows(store(), main_.langContext()));
    list_->selectOnly(rememberedLine_);
    list_->setTopLine(top);
}

void Chanshu_dlg::showStore(int number) {
    // Numbers outside 1..kStoreCount, such as 0 or 101, change nothing.
    if (number < 1 || number > kStoreCount) return;
    current_ = number;
    showCurrentStore();
    // Another function or thread: an open statement editor follows its selected line.
    const int highest = list_->highestSelected();
    if (highest < 0) return;
    rememberedLine_ = highest;
    // show is false, so an editor that is already open follows the line without being brought up.
    emit statementEditorRequested(storeId(), rememberedLine_, false, false);
}

void Chanshu_dlg::nameSelected() {
    const int row = nameList_->currentRow();
    // The row is -1 when the list has no current item.
    if (row < 0) return;
    showStore(row + 1);
}

void Chanshu_dlg::listSelectionChanged() {
    // The editor follows the selection to another line; the listing shown again with the same line
    // selected, or the line the editor wrote selected, asks nothing of it.
    const int highest = list_->highestSelected();
    if (highest < 0 || highest == rememberedLine_) return;
    rememberedLine_ = highest;
    emit statementEditorRequested(storeId(), rememberedLine_, false, false);
}

void Chanshu_dlg::listDoubleClicked() {
    const int highest = list_->highestSelected();
    if (highest < 0) return;
    rememberedLine_ = highest;
    // A double-click shows the editor in edit mode for the line.
    emit statementEditorRequested(storeId(), rememberedLine_, true, false);
}

// Asks for add mode at the remembered line, which is -1 until any line has been chosen.
void Chanshu_dlg::addStatement() { emit statementEditorRequested(storeId(), rememberedLine_, true, true); }

void Chanshu_dlg::documentChanged(const DocumentChange& change) {
    const bool mine = change.store && change.store->kind() == kind();
    const bool shown = mine && change.store->number() == current_;
    // A hidden window reacts only to changes in the store it shows.
    if (!isVisible() && !shown) return;
    // A change to the other kind of store matters only when names changed. For example, editing
    // thread 5 while the function list is open is ignored unless the names changed.
    if (change.store && !mine && !change.namesChanged) return;
    // An undo or redo elsewhere shows the function or thread it changed.
    if (mine && change.store->number() != current_) {
        showStore(change.store->number());
        return;
    }
    // Showing the store again re-selects the remembered line; the statement editor sees the change
    // of the line it edits for itself.
    showCurrentStore();
}

void Chanshu_dlg::focusStatements() {
    if (isVisible()) list_->setFocus();
}

void Chanshu_dlg::showWrittenLine(int line) {
    const int top = list_->topLine();
    rememberedLine_ = line;
    // The top line is restored first, and showCaret then scrolls only as far as the written line
    // needs.
    list_->selectOnly(line);
    list_->setTopLine(top);
    list_->showCaret();
}

void Chanshu_dlg::deleteSelected() { commands_->deleteSelected(); }
void Chanshu_dlg::deleteAll() { commands_->deleteAll(); }
void Chanshu_dlg::cut() { commands_->cut(); }
void Chanshu_dlg::copy() { commands_->copy(); }
void Chanshu_dlg::paste() { commands_->paste(); }

void Chanshu_dlg::insertBlockPair() {
    commands_->insertBlockPair();
    main_.refreshMainList();
}

void Chanshu_dlg::importBlockFile() {
    QString path = prompter().openFileName(FileFilter{}, main_.lastFolder());
    if (path.isEmpty()) return;
    // A chosen name without the extension is read with the extension appended.
    if (!path.endsWith(kBlockExtension)) path += kBlockExtension;
    // Only a block that was read successfully reaches replaceAll; a failed read leaves the store
    // untouched.
    if (const auto block = commands_->readBlock(path)) commands_->replaceAll(*block);
}

void Chanshu_dlg::exportBlockFile() {
    const QString chosen = prompter().saveFileName(FileFilter{}, main_.lastFolder());
    if (chosen.isEmpty()) return;
    // The dialog asked about the name as typed; the file written carries the extension.
    const QString path = chosen.endsWith(kBlockExtension) ? chosen : chosen + kBlockExtension;
    // Asks only when the extension was appended and that file exists. For example, if "a" is typed
    // and "a" plus the extension exists, the user is asked before it is overwritten.
    if (path != chosen && QFileInfo::exists(path) &&
        !prompter().askYesNo(text("%1 已存在。\n要替换它吗？").arg(QFileInfo(path).fileName()), text("导出")))
        return;
    commands_->writeBlock(path);
}

void Chanshu_dlg::findNext() {
    const std::string wanted = gbkOf(searchEdit_->text());
    // Empty search text does nothing.
    if (wanted.empty()) return;
    const StoreSearchResult result = findAcrossStores(stores(), searchPosition_, wanted, main_.langContext());
    // The position is stored even on a miss, so the next search continues from where this one
    // stopped.
    searchPosition_ = result.position;
    if (!result.found) return;
    current_ = result.position.store;
    rememberedLine_ = result.position.line;
    showCurrentStore();
    // The found line becomes the top line of the listing.
    list_->setTopLine(result.position.line);
    list_->setFocus();
}

void Chanshu_dlg::windowHidden() { main_.refreshMainList(); }

// The close box and Esc both come here; the window is hidden, not destroyed.
void Chanshu_dlg::reject() {
    windowHidden();
    QDialog::reject();
}

void Chanshu_dlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applyLayout();
}

void Chanshu_dlg::keyPressEvent(QKeyEvent* event) {
    // Enter never closes the window; it searches from the search edit (handled there).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting Enter here keeps QDialog's default handling from closing the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace lumio
