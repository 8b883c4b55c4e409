#pragma once
// Two statement lists side by side as a table: the left line number and text, then the right ones,
// row by row as the alignment pairs them; each row carries its change (same, changed, removed,
// added), which colours it. Texts are converted for display when a row is first shown.
#include <QAbstractTableModel>
#include <QColor>
#include <string>
#include <vector>

#include "core/analysis/program_compare.h"

namespace lumio {

class CompareModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { LeftNumber, LeftText, RightNumber, RightText, ColumnCount };
    // The row's RowChange, as an int.
    static constexpr int ChangeRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // A line of one side: its text (GBK) and the statement's colour (0x00BBGGRR, 0 for none), which
    // its text is painted in, as the listing paints it.
    struct Line {
        std::string text;
        std::uint32_t colour = 0;
    };
    // `leftLines` and `rightLines` hold the lines the rows' indices point into. With `numbered`, the
    // number columns show the 1-based indices.
    void setRows(std::vector<AlignedRow> rows, std::vector<Line> leftLines, std::vector<Line> rightLines,
                 bool numbered = true);
    void setSideTitles(const QString& left, const QString& right);
    const std::vector<AlignedRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The background of each change (invalid for same) and of the empty side of a removed or added row.
    static QColor changeColour(RowChange change);
    static QColor missingColour();

private:
    std::vector<AlignedRow> rows_;
    std::vector<Line> leftLines_;
    std::vector<Line> rightLines_;
    bool numbered_ = true;
    QString leftTitle_ = "左";
    QString rightTitle_ = "右";
};

}  // namespace lumio
