#pragma once
// The list every insight window shows its rows in: whole rows selected, no editing, sorted as given;
// a double-click, or Enter on the current row, reports it.
#include <QTreeWidget>

namespace lumio {

class InsightTable : public QTreeWidget {
    Q_OBJECT
public:
    InsightTable(const QStringList& headers, QWidget* parent = nullptr);
    // Column widths from the texts shown; the last column takes the rest.
    void fitColumns();
    // The rows in `font` (the listing font); the header keeps the window's font.
    void setRowFont(const QFont& font);
    // After the rows were filled again: row `row` becomes the current one when it exists (row 0 stays
    // otherwise), and the list scrolls back to `top`.
    void keepPlace(int row, int top);

signals:
    void rowActivated(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A new font (the listing font) fits the columns again.
    void changeEvent(QEvent* event) override;
};

}  // namespace lumio
