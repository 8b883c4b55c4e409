/*
 * Serves the listing rows as a flat list model. Each row's text is converted from GBK into a
 * QString the first time it is displayed and kept in shown_, and its stored colour becomes the
 * foreground. setRows resets the whole model; setRow replaces one row and clears only that row's
 * cached text.
 */
#include "ui/app/listing_model.h"

#include "link/qt_text.h"

namespace lumio {

// Red is the lowest byte: 0x0000FF gives red 255, 0xFF0000 gives blue 255. Zero means no colour
// and yields an invalid QColor.
QColor statementColour(std::uint32_t bgr) {
    if (bgr == 0) return {};
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

void ListingModel::setRows(ListingRows rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // One null entry per row; a null entry means that row has not been converted yet.
    shown_.assign(rows_.texts.size(), QString());
    endResetModel();
}

void ListingModel::setRow(int row, std::string text, std::uint32_t colour) {
    // A row outside the model is ignored without a signal.
    if (row < 0 || row >= rowCount()) return;
    const auto at = static_cast<size_t>(row);
    rows_.texts[at] = std::move(text);
    rows_.colours[at] = colour;
    shown_[at] = QString();
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

int ListingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.texts.size());
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<size_t>(index.row());
    switch (role) {
    // A line wider than the list shows whole in its tool tip.
    case Qt::ToolTipRole:
    case Qt::DisplayRole: {
        QString& text = shown_[row];
        if (text.isNull()) {
            text = fromGbk(rows_.texts[row]);
            // A conversion that yields a null string is cached as an empty, non-null one, so the
            // row is not converted again on every paint.
            if (text.isNull()) text = QString(QLatin1String(""));
        }
        return text;
    }
    case Qt::ForegroundRole: {
        const QColor colour = statementColour(rows_.colours[row]);
        // Colour 0 gives an empty QVariant, so the view's default text colour applies.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    // The raw stored value, zero included.
    case ColourRole: return static_cast<uint>(rows_.colours[row]);
    default: return {};
    }
}

}  // namespace lumio
