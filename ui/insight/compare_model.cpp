/*
 * Serves a list of AlignedRow as a four-column table: left number, left text, right number, right
 * text. Each row's left and right index points into leftLines_ or rightLines_, and -1 means that
 * side has no line. setRows replaces rows and lines inside one model reset, so a view never pairs
 * new rows with old lines. setSideTitles only refreshes the header. data first chooses the side
 * from the column and resolves its line. It then answers text, number, background, foreground,
 * alignment and the raw change through ChangeRole.
 */
#include "ui/insight/compare_model.h"

#include "link/qt_text.h"

namespace lumio {

void CompareModel::setRows(std::vector<AlignedRow> rows, std::vector<Line> leftLines, std::vector<Line> rightLines,
                           bool numbered) {
    beginResetModel();
    rows_ = std::move(rows);
    leftLines_ = std::move(leftLines);
    rightLines_ = std::move(rightLines);
    numbered_ = numbered;
    endResetModel();
}

void CompareModel::setSideTitles(const QString& left, const QString& right) {
    leftTitle_ = left;
    rightTitle_ = right;
    // The titles appear only in the header, so a header refresh over all columns is enough; no
    // rows are reset.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int CompareModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no item has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QColor CompareModel::changeColour(RowChange change) {
    switch (change) {
        case RowChange::Changed: return QColor(0xFF, 0xF1, 0xB8);
        case RowChange::Removed: return QColor(0xFF, 0xD7, 0xD5);
        case RowChange::Added: return QColor(0xD4, 0xF4, 0xD2);
        case RowChange::Same: break;
    }
    // Same yields an invalid colour, which leaves the view's default background.
    return {};
}

QColor CompareModel::missingColour() { return QColor(0xEC, 0xEC, 0xEC); }

QVariant CompareModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const AlignedRow& row = rows_[static_cast<size_t>(index.row())];
    const bool left = index.column() == LeftNumber || index.column() == LeftText;
    const int line = left ? row.left : row.right;
    const std::vector<Line>& lines = left ? leftLines_ : rightLines_;
    // An index past the line list yields no line, and the text cell then shows an empty string.
    const Line* shown = line >= 0 && static_cast<size_t>(line) < lines.size() ? &lines[static_cast<size_t>(line)] : nullptr;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The missing side of a row shows nothing, and number columns carry no tool tip.
            if (line < 0 || (role == Qt::ToolTipRole && (index.column() == LeftNumber || index.column() == RightNumber)))
                return {};
            if (index.column() == LeftNumber || index.column() == RightNumber)
                return numbered_ ? QVariant(line + 1) : QVariant();
            return shown ? fromGbk(shown->text) : QString();
        case Qt::BackgroundRole:
            if (row.change == RowChange::Same) return {};
            // In a Removed or Added row, the side with no line is grey and the other side gets the
            // change colour.
            return line < 0 ? missingColour() : changeColour(row.change);
        case Qt::ForegroundRole:
            if (index.column() == LeftNumber || index.column() == RightNumber) return QColor(0x80, 0x80, 0x80);
            // Unpacks the 0x00BBGGRR value with red in the low byte; for example, 0x000000FF
            // paints pure red.
            if (shown && shown->colour != 0)  // 0x00BBGGRR
                return QColor(static_cast<int>(shown->colour & 0xFF), static_cast<int>((shown->colour >> 8) & 0xFF),
                              static_cast<int>((shown->colour >> 16) & 0xFF));
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == LeftNumber || index.column() == RightNumber)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            return {};
        case ChangeRole:
            return static_cast<int>(row.change);
        default:
            return {};
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and roles other than display fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case LeftNumber:
        case RightNumber: return "行";
        case LeftText: return leftTitle_;
        case RightText: return rightTitle_;
        default: return {};
    }
}

}  // namespace lumio
