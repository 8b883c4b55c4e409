/*
 * Builds a sunken frame with a grid of three rows: the listing line and the parameter-3 form, each
 * with a grey caption, then the dropped text in dark red across both columns. setPreview converts
 * the session's GBK texts and stores them through setRow. Each row keeps its full text beside its
 * label. fit elides that text to the label's current width and puts the whole text in the tool tip
 * only when it was cut. resizeEvent runs fit again for all three rows so the cut follows the
 * width.
 */
#include "ui/dialogs/statement_preview.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

#include "core/text/gbk.h"
#include "link/qt_text.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Dark red on the window's light ground: read as a warning, not as an error box.
constexpr const char* kDroppedStyle = "color: #a01010;";
// Greyed from the palette; used for the captions and for the placeholder line.
constexpr const char* kQuietStyle = "color: palette(mid);";

}  // namespace

StatementPreview::StatementPreview(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("statementPreview"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    const int lineHeight = fontMetrics().height();
    int rowIndex = 0;
    // A row without a caption spans both grid columns instead of sitting in column 1.
    const auto makeRow = [&](Row& row, const char* caption, const char* name) {
        if (caption) {
            auto* captionLabel = new QLabel(text(caption), this);
            captionLabel->setStyleSheet(QString::fromLatin1(kQuietStyle));
            grid->addWidget(captionLabel, rowIndex, 0, Qt::AlignLeft | Qt::AlignVCenter);
        }
        row.label = new QLabel(this);
        row.label->setObjectName(QString::fromLatin1(name));
        // One font line high, so the row never grows with its text.
        row.label->setFixedHeight(lineHeight);
        row.label->setTextFormat(Qt::PlainText);
        // A long text is cut to the width, never widening the editor.
        row.label->setMinimumWidth(1);
        // An Ignored horizontal policy lets the layout give the label any width, whatever the
        // text's size hint.
        row.label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row.label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(row.label, rowIndex, caption ? 1 : 0, 1, caption ? 1 : 2);
        ++rowIndex;
    };
    makeRow(line_, "列表显示:", "previewLine");
    makeRow(form_, "参数3格式:", "previewForm");
    makeRow(dropped_, nullptr, "previewDropped");
    dropped_.label->setStyleSheet(QString::fromLatin1(kDroppedStyle));
}

void StatementPreview::setPreview(const StatementEditorSession::Preview& preview) {
    // An empty form is taken to mean no kind is chosen yet; the other two rows are blanked.
    if (preview.form.form.empty()) {
        // No kind chosen yet.
        setRow(line_, text("（选择类型后显示）"));
        line_.label->setStyleSheet(QString::fromLatin1(kQuietStyle));
        setRow(form_, QString());
        setRow(dropped_, QString());
        return;
    }
    // Clears the grey set by the placeholder branch; otherwise the real line would stay grey.
    line_.label->setStyleSheet(QString());
    setRow(line_, fromGbk(preview.line));
    QString form = fromGbk(preview.form.form);
    // The example follows after four spaces only when there is one.
    if (!preview.form.example.empty()) form += text("    例：") + fromGbk(preview.form.example);
    setRow(form_, form);
    setRow(dropped_, fromGbk(preview.dropped));
}

void StatementPreview::setRow(Row& row, const QString& value) {
    row.text = value;
    fit(row);
}

void StatementPreview::fit(Row& row) {
    // Elides to the label's width; text that fits comes back unchanged.
    const QString cut = row.label->fontMetrics().elidedText(row.text, Qt::ElideRight, row.label->width());
    row.label->setText(cut);
    // A tool tip is set only when the text was cut; an uncut row clears any old tip.
    row.label->setToolTip(cut == row.text ? QString() : row.text);
}

void StatementPreview::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The base handler runs first so the labels already have their new widths when fit reads them.
    for (Row* row : {&line_, &form_, &dropped_}) fit(*row);
}

}  // namespace lumio
