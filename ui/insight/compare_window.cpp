/*
 * Shows how two programs differ, one store at a time. setPrograms copies both programs, and
 * compare() runs comparePrograms and rebuilds the store box. The box has one entry per differing
 * store, holding its index into comparison_.stores, plus a kNamesEntry entry when user names
 * differ. showEntry loads the chosen entry's aligned rows into the CompareModel and selects its
 * first difference. Navigation works on runs of non-Same rows found by differenceStarts;
 * currentDifference_ indexes those runs and moves into the next or previous entry at either end.
 * Activating a row emits jumpRequested with a store id and a left-side line. setLeftProgram
 * compares again after the left program changes, keeping the shown store and row when it still
 * differs.
 */
#include "ui/insight/compare_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "core/listing/listing.h"
#include "link/qt_text.h"
#include "ui/insight/compare_model.h"

namespace lumio {
namespace {

// The store list's entries past the stores: the user names.
constexpr int kNamesEntry = -1;
// Each store-box item holds, under this role, either an index into comparison_.stores or
// kNamesEntry.
constexpr int kEntryRole = Qt::UserRole;

// Renders the store with the given edition and names and keeps each line's GBK text and colour for
// the model.
std::vector<CompareModel::Line> listingLines(const ProgramStore& store, const LangContext& context) {
    std::vector<CompareModel::Line> lines;
    for (ListingLine& line : renderListing(store, context)) lines.push_back({std::move(line.text), line.colour});
    return lines;
}

// Builds a small rich-text chip with the colour's #rrggbb name as its background, used in the
// legend.
QString swatch(const QColor& colour, const QString& word) {
    return QString("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>").arg(colour.name(), word);
}

}  // namespace

CompareWindow::CompareWindow(QWidget* parent)
    : QWidget(parent),
      left_(std::make_unique<Program>()),
      right_(std::make_unique<Program>()),
      summary_(new QLabel(this)),
      note_(new QLabel(this)),
      stores_(new QComboBox(this)),
      previousButton_(new QPushButton("上一处差异", this)),
      nextButton_(new QPushButton("下一处差异", this)),
      position_(new QLabel(this)),
      table_(new QTableView(this)),
      model_(new CompareModel(this)) {
    setWindowTitle("比较程序");
    auto* storeLabel = new QLabel("存储(&S):", this);
    storeLabel->setBuddy(stores_);
    stores_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    previousButton_->setToolTip("上一处差异 (Shift+F8)");
    nextButton_->setToolTip("下一处差异 (F8)");
    auto* legend = new QLabel(swatch(CompareModel::changeColour(RowChange::Changed), "修改") + " " +
                                  swatch(CompareModel::changeColour(RowChange::Removed), "删除") + " " +
                                  swatch(CompareModel::changeColour(RowChange::Added), "添加"),
                              this);
    legend->setTextFormat(Qt::RichText);

    auto* bar = new QHBoxLayout;
    bar->addWidget(storeLabel);
    bar->addWidget(stores_);
    bar->addSpacing(12);
    bar->addWidget(previousButton_);
    bar->addWidget(nextButton_);
    bar->addWidget(position_);
    bar->addStretch(1);
    bar->addWidget(legend);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(note_);
    layout->addLayout(bar);
    layout->addWidget(table_, 1);

    note_->setObjectName(QStringLiteral("compareNote"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->hide();

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setShowGrid(true);
    table_->setGridStyle(Qt::DotLine);
    // The chosen row is tinted, not painted over, so its change colour still shows.
    QPalette palette = table_->palette();
    // An alpha of 45 makes the highlight a translucent tint over the row's change background.
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x80, 0xD0, 45));
    // Selected text keeps the normal text colour instead of switching to the highlight text
    // colour.
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    table_->setPalette(palette);
    table_->verticalHeader()->hide();
    // Row height is fixed here and set from the listing font in setListingFont.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(CompareModel::LeftNumber, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(CompareModel::RightNumber, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(CompareModel::LeftText, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(CompareModel::RightText, QHeaderView::Stretch);

    // activated fires only on a user's choice, so setting the current index from code does not run
    // showEntry a second time.
    connect(stores_, &QComboBox::activated, this, [this](int entry) { showEntry(entry); });
    connect(previousButton_, &QPushButton::clicked, this, &CompareWindow::previousDifference);
    connect(nextButton_, &QPushButton::clicked, this, &CompareWindow::nextDifference);
    connect(table_, &QTableView::doubleClicked, this, &CompareWindow::activate);
    // Catches Return and Enter on the table; see eventFilter.
    table_->installEventFilter(this);
    auto* next = new QShortcut(QKeySequence(Qt::Key_F8), this, this, &CompareWindow::nextDifference);
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), this, this, &CompareWindow::previousDifference);
    // F8 and Shift+F8 work while focus is anywhere inside this window, not only on the table.
    next->setContext(Qt::WidgetWithChildrenShortcut);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    resize(1200, 620);
}

CompareWindow::~CompareWindow() = default;

bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter on the table activates the current row, like a double click, and the key
        // is consumed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate(table_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CompareWindow::setListingFont(const QFont& font) {
    // The header keeps the window's font (set as its own, so the table's does not reach it).
    QFont headerFont = table_->horizontalHeader()->font();
    // Marking every property as resolved makes the header keep this font as its own instead of
    // inheriting the table's new one.
    headerFont.setResolveMask(QFont::AllPropertiesResolved);
    table_->setFont(font);
    table_->horizontalHeader()->setFont(headerFont);
    // Four pixels of padding: for example, a font 16 pixels high gives rows 20 pixels high.
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
}

void CompareWindow::setPrograms(const Program& left, const Program& right, Edition edition, const QString& leftTitle,
                                const QString& rightTitle) {
    *left_ = left;
    *right_ = right;
    edition_ = edition;
    // Clears any note left from an earlier comparison.
    setNote({});
    leftTitle_ = leftTitle;
    rightTitle_ = rightTitle;
    model_->setSideTitles(leftTitle, rightTitle);
    // When the programs are the same, compare() has already emptied the table and written the
    // summary, so there is nothing to select.
    if (!compare()) return;
    stores_->setCurrentIndex(0);
    showEntry(0);
}

void CompareWindow::setNote(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

void CompareWindow::setLeftProgram(const Program& left) {
    // What is shown, by store id (kNamesEntry for the names, none when the programs were the same).
    constexpr int kNothingShown = -2;
    const auto shownId = [this](int entry) {
        // -1 comes from an empty store box, which happens when the programs were the same.
        if (entry < 0) return kNothingShown;
        const int which = stores_->itemData(entry, kEntryRole).toInt();
        return which == kNamesEntry ? kNamesEntry : comparison_.stores[static_cast<size_t>(which)].store.id();
    };
    const int shown = shownId(shownEntry());
    // Read before compare() rebuilds the model and the row is lost.
    const int row = table_->currentIndex().row();
    *left_ = left;
    if (!compare()) return;
    // The same store (or the names) again where it still differs; the first difference otherwise.
    int entry = -1;
    // Matches by store id rather than by entry index, because indices shift when other stores
    // start or stop differing. For example, the shown store was entry 2; after an edit makes entry
    // 0 equal, the same store is found at entry 1.
    for (int candidate = 0; candidate < stores_->count() && entry < 0; ++candidate)
        if (shown != kNothingShown && shownId(candidate) == shown) entry = candidate;
    const bool kept = entry >= 0;
    if (!kept) entry = 0;
    showEntry(entry);
    // The old row is restored only when the same store was found again and the row is still inside
    // the new table.
    if (!kept || row < 0 || row >= model_->rowCount()) return;
    // The row the user was at, and the difference it belongs to.
    const QModelIndex index = model_->index(row, CompareModel::LeftText);
    table_->setCurrentIndex(index);
    table_->scrollTo(index);
    const std::vector<int> starts = differenceStarts();
    currentDifference_ = -1;
    // Picks the last run starting at or before the row. For example, starts {3, 10, 20} and row 12
    // give 1, shown as 第 2/3 处; a row before the first start leaves -1 and no position text.
    for (size_t i = 0; i < starts.size() && starts[i] <= row; ++i) currentDifference_ = static_cast<int>(i);
    updatePosition();
}

bool CompareWindow::compare() {
    // Returns false when the programs are the same and true otherwise; the store box, the buttons
    // and the summary are rebuilt either way.
    comparison_ = comparePrograms(*left_, *right_, edition_);
    stores_->clear();
    for (size_t i = 0; i < comparison_.stores.size(); ++i) {
        const StoreDifference& store = comparison_.stores[i];
        stores_->addItem(QString("%1（%2 处不同）").arg(fromGbk(store.store.displayName(&left_->names))).arg(store.rows.size()),
                         static_cast<int>(i));
    }
    if (!comparison_.names.empty())
        stores_->addItem(QString("用户名称（%1 处不同）").arg(comparison_.names.size()), kNamesEntry);
    // An empty box disables the store choice and both navigation buttons.
    stores_->setEnabled(stores_->count() > 0);
    previousButton_->setEnabled(stores_->count() > 0);
    nextButton_->setEnabled(stores_->count() > 0);

    // Same programs: the table is emptied and the position text cleared.
    if (comparison_.same()) {
        summary_->setText(QString("左：%1　右：%2　两个程序相同。").arg(leftTitle_, rightTitle_));
        model_->setRows({}, {}, {});
        currentDifference_ = -1;
        updatePosition();
        return false;
    }
    QStringList parts;
    if (!comparison_.stores.empty()) parts << QString("%1 个存储不同").arg(comparison_.stores.size());
    if (!comparison_.names.empty()) parts << QString("%1 个用户名称不同").arg(comparison_.names.size());
    summary_->setText(QString("左：%1　右：%2　%3。").arg(leftTitle_, rightTitle_, parts.join("，")));
    return true;
}

int CompareWindow::shownEntry() const { return stores_->count() > 0 ? stores_->currentIndex() : -1; }

void CompareWindow::showEntry(int entry) {
    // Ignores an entry outside the box, including the -1 of an empty box.
    if (entry < 0 || entry >= stores_->count()) return;
    stores_->setCurrentIndex(entry);
    const int which = stores_->itemData(entry, kEntryRole).toInt();
    if (which == kNamesEntry) {
        std::vector<AlignedRow> rows;
        std::vector<CompareModel::Line> leftLines;
        std::vector<CompareModel::Line> rightLines;
        for (const NameDifference& name : comparison_.names) {
            // Added names have no left line and Removed ones no right line. Lines are pushed in
            // row order, so row.left and row.right index the vectors being built.
            AlignedRow row{name.change, -1, -1};
            if (name.change != RowChange::Added) {
                row.left = static_cast<std::int32_t>(leftLines.size());
                leftLines.push_back({name.leftName + " = " + name.defaultName});
            }
            if (name.change != RowChange::Removed) {
                row.right = static_cast<std::int32_t>(rightLines.size());
                rightLines.push_back({name.rightName + " = " + name.defaultName});
            }
            rows.push_back(row);
        }
        // Names have no line numbers, so the number columns stay empty.
        model_->setRows(std::move(rows), std::move(leftLines), std::move(rightLines), false);
    } else {
        const StoreRef store = comparison_.stores[static_cast<size_t>(which)].store;
        const ProgramStore& leftStore = left_->store(store);
        const ProgramStore& rightStore = right_->store(store);
        // Each side is rendered with its own program's names, so a renamed item reads differently
        // on each side.
        model_->setRows(alignStatements(leftStore, rightStore), listingLines(leftStore, {edition_, &left_->names}),
                        listingLines(rightStore, {edition_, &right_->names}));
    }
    // Starts at the entry's first run of differences, or clears the position when there is none.
    selectDifference(0);
}

std::vector<int> CompareWindow::differenceStarts() const {
    std::vector<int> starts;
    const std::vector<AlignedRow>& rows = model_->rows();
    // A run starts at a non-Same row that is first or follows a Same row. For example, Same,
    // Changed, Removed, Same, Added gives starts {1, 4}.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].change != RowChange::Same && (i == 0 || rows[i - 1].change == RowChange::Same))
            starts.push_back(static_cast<int>(i));
    return starts;
}

void CompareWindow::selectDifference(int number) {
    const std::vector<int> starts = differenceStarts();
    if (starts.empty()) {
        currentDifference_ = -1;
        updatePosition();
        return;
    }
    // Out-of-range numbers are clamped, so -1 or a number past the end lands on the first or last
    // run.
    currentDifference_ = std::clamp(number, 0, static_cast<int>(starts.size()) - 1);
    const QModelIndex index = model_->index(starts[static_cast<size_t>(currentDifference_)], CompareModel::LeftText);
    table_->setCurrentIndex(index);
    table_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    updatePosition();
}

void CompareWindow::nextDifference() {
    if (stores_->count() == 0) return;
    const int count = static_cast<int>(differenceStarts().size());
    if (currentDifference_ + 1 < count) return selectDifference(currentDifference_ + 1);
    // Past the last run, moves to the next entry, wrapping from the last entry to the first; with
    // one entry this restarts it at its first run.
    showEntry((stores_->currentIndex() + 1) % stores_->count());
}

void CompareWindow::previousDifference() {
    if (stores_->count() == 0) return;
    if (currentDifference_ > 0) return selectDifference(currentDifference_ - 1);
    showEntry((stores_->currentIndex() + stores_->count() - 1) % stores_->count());
    // After stepping back into the previous entry, lands on that entry's last run rather than its
    // first.
    selectDifference(static_cast<int>(differenceStarts().size()) - 1);
}

void CompareWindow::updatePosition() {
    const int count = static_cast<int>(differenceStarts().size());
    // The position is 1-based; for example, currentDifference_ 0 of 3 runs reads 第 1/3 处.
    position_->setText(currentDifference_ >= 0 ? QString("第 %1/%2 处").arg(currentDifference_ + 1).arg(count) : QString());
}

void CompareWindow::activate(const QModelIndex& index) {
    if (!index.isValid() || stores_->count() == 0) return;
    const int which = stores_->itemData(stores_->currentIndex(), kEntryRole).toInt();
    // The names view has no store to jump into.
    if (which == kNamesEntry) return;
    const StoreRef store = comparison_.stores[static_cast<size_t>(which)].store;
    const std::vector<AlignedRow>& rows = model_->rows();
    // An added statement has no line on the left: the line before the place it would take.
    for (int row = index.row(); row >= 0; --row)
        if (rows[static_cast<size_t>(row)].left >= 0) return emit jumpRequested(store.id(), rows[static_cast<size_t>(row)].left);
    if (!left_->store(store).empty()) emit jumpRequested(store.id(), 0);
}

}  // namespace lumio
