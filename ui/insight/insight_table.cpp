/*
 * A QTreeWidget set up as a read-only flat list of whole-row selections, shared by the insight
 * windows. Activation is reported through one rowActivated signal from both a double-click and
 * Enter, and column widths are refitted to the texts whenever the rows' font changes.
 */
#include "ui/insight/insight_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace lumio {

InsightTable::InsightTable(const QStringList& headers, QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
    // A double-click or Enter, whatever the style says about activating items on a single click.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { emit rowActivated(item); });
}

void InsightTable::keyPressEvent(QKeyEvent* event) {
    // Enter or Return is consumed only when there is a current row; otherwise the key goes to the
    // tree widget as usual.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        emit rowActivated(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void InsightTable::changeEvent(QEvent* event) {
    QTreeWidget::changeEvent(event);
    // An empty list has no texts to measure, so fitting is skipped.
    if (event->type() == QEvent::FontChange && topLevelItemCount() > 0) fitColumns();
}

void InsightTable::fitColumns() {
    const int padding = fontMetrics().horizontalAdvance(QStringLiteral("  "));
    // The last column is left out because the header stretches it over the remaining width.
    for (int column = 0; column + 1 < columnCount(); ++column) {
        resizeColumnToContents(column);
        setColumnWidth(column, columnWidth(column) + padding);
    }
}

void InsightTable::setRowFont(const QFont& font) {
    // The header's font set as its own (every property resolved), so the table's does not reach it.
    QFont headerFont = header()->font();
    // With every property marked resolved the header no longer inherits from the table, so the
    // setFont below changes only the rows.
    headerFont.setResolveMask(QFont::AllPropertiesResolved);
    setFont(font);
    header()->setFont(headerFont);
}

void InsightTable::keepPlace(int row, int top) {
    // Row 0 is skipped because the caller has already made the first row current.
    if (row > 0 && row < topLevelItemCount()) setCurrentItem(topLevelItem(row));
    verticalScrollBar()->setValue(top);
}

}  // namespace lumio
