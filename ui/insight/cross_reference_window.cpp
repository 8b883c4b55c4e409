/*
 * Lists every use of the operands named in a text field, or of the operands of one statement, as
 * rows of an InsightTable, and reports a jump to a row's statement. setProgram keeps a private
 * copy of the program and derives the cross references, the listing and the completer's names from
 * it, so these must be rebuilt together whenever the copy changes. search() is the one path that
 * reads the field, turns names into operands, fills the rows and writes the summary;
 * showStatementOperands and showNames only set the field first. Each row carries its store id and
 * statement index so activate can emit them without looking anything up.
 */
#include "ui/insight/cross_reference_window.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>

#include "link/qt_text.h"
#include "ui/insight/insight_table.h"

namespace lumio {
namespace {

// Column order matches the header labels given to the InsightTable in the constructor.
enum Column { OperandColumn, StoreColumn, PositionColumn, RoleColumn, TextColumn };
// Item data of the first column: the store's id and the statement's index.
constexpr int kStoreIdRole = Qt::UserRole;
// Both values sit on the first column, so activate reads them there whichever cell was clicked.
constexpr int kIndexRole = Qt::UserRole + 1;

// «灯 (输出3)» for a named operand, «输出3» otherwise.
QString operandLabel(const Operand& operand, const LangContext& context) {
    // For an operand with no user name this gives the bare default name, so the parentheses appear
    // only when there are two names to show.
    const QString defaultName = fromGbk(operandDefaultName(operand, context.edition));
    const std::string userName = operandUserName(operand, context);
    return userName.empty() ? defaultName : fromGbk(userName) + " (" + defaultName + ")";
}

// Returns an invalid colour for the roles it does not colour; search checks isValid so those rows
// keep the table's normal foreground.
QColor roleColour(OperandRole role) {
    switch (role) {
        case OperandRole::Write: return QColor(0xB0, 0x20, 0x20);
        case OperandRole::Call:
        case OperandRole::Start: return QColor(0x20, 0x50, 0xB0);
        default: return {};
    }
}

}  // namespace

CrossReferenceWindow::CrossReferenceWindow(QWidget* parent)
    : QWidget(parent),
      program_(std::make_unique<Program>()),
      nameField_(new QLineEdit(this)),
      findButton_(new QPushButton("查找", this)),
      summary_(new QLabel(this)),
      uses_(new InsightTable({"名称", "位置", "行", "作用", "语句"}, this)) {
    setWindowTitle("查找引用");
    auto* nameLabel = new QLabel("名称(&N):", this);
    nameLabel->setBuddy(nameField_);
    nameField_->setPlaceholderText("用户名称或默认名称，如 温度、输出3；多个名称用空格分开");
    nameField_->setClearButtonEnabled(true);
    // The model starts empty and is filled by fillCompleter; that function relies on this being a
    // QStringListModel when it casts the completer's model.
    nameField_->setCompleter(new QCompleter(new QStringListModel(this), this));
    nameField_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    auto* top = new QHBoxLayout;
    top->addWidget(nameLabel);
    top->addWidget(nameField_, 1);
    top->addWidget(findButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(summary_);
    layout->addWidget(uses_, 1);
    summary_->setText("输入名称后按回车，列出它在程序中的每一处引用。");

    connect(nameField_, &QLineEdit::returnPressed, this, &CrossReferenceWindow::search);
    connect(findButton_, &QPushButton::clicked, this, &CrossReferenceWindow::search);
    connect(uses_, &InsightTable::rowActivated, this, &CrossReferenceWindow::activate);
    resize(1100, 460);
}

CrossReferenceWindow::~CrossReferenceWindow() = default;

void CrossReferenceWindow::setProgram(const Program& program, Edition edition) {
    // The listing is built from *program_ and a pointer to its names, so it is dropped before the
    // copy overwrites them and rebuilt afterwards.
    listing_.reset();
    *program_ = program;
    edition_ = edition;
    // The references, listing and completer all come from the new copy and edition; they must be
    // rebuilt before search() reads them.
    references_ = crossReferences(*program_, edition_);
    listing_ = std::make_unique<ProgramListing>(*program_, LangContext{edition_, &program_->names});
    fillCompleter();
    // With an empty field there is nothing listed to refresh, and the prompt text stays.
    if (nameField_->text().trimmed().isEmpty()) return;
    // The program changed under the list: the row the user was at stays chosen where it still exists.
    const int row = uses_->currentItem() ? uses_->indexOfTopLevelItem(uses_->currentItem()) : -1;
    // Row and scroll position are read before search() clears the list; keepPlace restores them
    // once the new rows are in.
    const int top = uses_->verticalScrollBar()->value();
    search();
    uses_->keepPlace(row, top);
}

void CrossReferenceWindow::setListingFont(const QFont& font) { uses_->setRowFont(font); }

void CrossReferenceWindow::fillCompleter() {
    const LangContext context{edition_, &program_->names};
    QStringList names;
    // Both the default name and any user name of each referenced operand are offered, since
    // operandNamed accepts either.
    for (const Operand& operand : references_.operands()) {
        names << fromGbk(operandDefaultName(operand, edition_));
        const std::string userName = operandUserName(operand, context);
        if (!userName.empty()) names << fromGbk(userName);
    }
    names.sort();
    static_cast<QStringListModel*>(nameField_->completer()->model())->setStringList(names);
}

void CrossReferenceWindow::showStatementOperands(StoreRef store, int index) {
    const ProgramStore& statements = program_->store(store);
    // An index outside the store leaves the field and the list as they were.
    if (index < 0 || static_cast<size_t>(index) >= statements.count()) return;
    const LangContext context{edition_, &program_->names};
    QStringList names;
    for (const OperandUse& use : operandRoles(statements[static_cast<size_t>(index)], edition_).uses) {
        const QString name = fromGbk(operandDisplayName(use.operand, context));
        // Names are compared as displayed, so an operand used twice by the statement appears once
        // in the field.
        if (!names.contains(name)) names << name;
    }
    nameField_->setText(names.join(' '));
    // Without this branch search() would see an empty field and show the general prompt, not that
    // this statement has no operands.
    if (names.isEmpty()) {
        uses_->clear();
        summary_->setText(QString("%1 第 %2 行的语句没有操作数。").arg(fromGbk(store.defaultName())).arg(index + 1));
        return;
    }
    search();
}

void CrossReferenceWindow::showNames(const QString& text) {
    nameField_->setText(text);
    search();
}

void CrossReferenceWindow::search() {
    uses_->clear();
    const LangContext context{edition_, &program_->names};
    // Blanks, ASCII and full-width commas, 、 and both kinds of semicolon all separate names, and
    // empty pieces are dropped; for example «温度，输出3» gives two names.
    const QStringList names = nameField_->text().split(QRegularExpression("[\\s,，、;；]+"), Qt::SkipEmptyParts);
    QStringList unknown;
    std::vector<Operand> operands;
    for (const QString& name : names) {
        const auto operand = operandNamed(gbkOf(name), context);
        if (!operand)
            unknown << "“" + name + "”";
        else if (std::find(operands.begin(), operands.end(), *operand) == operands.end())
            operands.push_back(*operand);
    }
    // The rows are collected first and added in one call.
    QList<QTreeWidgetItem*> items;
    int total = 0;
    for (const Operand& operand : operands) {
        const QString label = operandLabel(operand, context);
        for (const UseSite& use : references_.usesOf(operand)) {
            auto* item = new QTreeWidgetItem;
            item->setText(OperandColumn, label);
            item->setText(StoreColumn, fromGbk(use.place.store.displayName(&program_->names)));
            // Statement indexes are 0-based in the model but shown 1-based.
            item->setText(PositionColumn, QString::number(use.place.index + 1));
            item->setTextAlignment(PositionColumn, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(RoleColumn, fromGbk(roleWord(use.role)));
            if (const QColor colour = roleColour(use.role); colour.isValid()) item->setForeground(RoleColumn, colour);
            item->setText(TextColumn, fromGbk(listing_->line(use.place)));
            item->setToolTip(TextColumn, item->text(TextColumn));
            item->setData(OperandColumn, kStoreIdRole, use.place.store.id());
            item->setData(OperandColumn, kIndexRole, static_cast<int>(use.place.index));
            items << item;
            ++total;
        }
    }
    uses_->addTopLevelItems(items);
    uses_->fitColumns();
    // Row 0 becomes current after every search; keepPlace in setProgram may move it to the earlier
    // row.
    if (!items.isEmpty()) uses_->setCurrentItem(items.front());

    QString text;
    if (operands.size() == 1)
        text = QString("%1：%2 处引用").arg(operandLabel(operands.front(), context)).arg(total);
    else if (!operands.empty())
        text = QString("%1 个名称，共 %2 处引用").arg(operands.size()).arg(total);
    if (!unknown.isEmpty()) {
        if (!text.isEmpty()) text += "；";
        text += unknown.join("、") + " 不是本程序的用户名称，也不是操作数的名称";
    }
    // An empty field overrides anything built above with the prompt.
    if (names.isEmpty()) text = "输入名称后按回车，列出它在程序中的每一处引用。";
    summary_->setText(text);
}

void CrossReferenceWindow::activate(QTreeWidgetItem* item) {
    if (!item) return;
    emit jumpRequested(item->data(OperandColumn, kStoreIdRole).toInt(), item->data(OperandColumn, kIndexRole).toInt());
}

}  // namespace lumio
