/*
 * Builds a read-only dialog. On the left it lists the main program, every function and, in
 * editions with threads, every thread; on the right it lists the user names found in the listing
 * of the chosen one. The constructor records one StoreRef per row in storesOfRows_, in the same
 * order the rows are added, so storeOfRow maps a list row back to its store. currentRowChanged
 * drives showNamesOf, which rebuilds the right-hand list from scratch each time. Selecting row 0
 * at the end of construction fills it for the main program when the dialog opens.
 */
#include "ui/dialogs/local_naming_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/edition_profile.h"
#include "core/editing/program_document.h"
#include "core/text/bytes.h"
#include "ui/app/listing_source.h"
#include "link/qt_text.h"

namespace lumio {
namespace {

// Turns a UTF-8 source literal into a QString for the captions.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

C_mming_jubu_dlg::C_mming_jubu_dlg(const ProgramDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setObjectName(QStringLiteral("C_mming_jubu_dlg"));
    setWindowTitle(text("局部命名"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    stores_ = new QListWidget(this);
    stores_->setObjectName(QStringLiteral("storeList"));
    names_ = new QListWidget(this);
    names_->setObjectName(QStringLiteral("nameList"));

    const Program& program = document_.program();
    const RenameTable* table = &program.names;
    const QString mark = text("√");
    // The store is pushed before its item is added, so the vector index always equals the list
    // row.
    auto addStore = [&](StoreRef store) {
        storesOfRows_.push_back(store);
        QString line = fromGbk(store.displayName(table)) + QStringLiteral("  ");
        // The mark is added only when the store holds statements; two spaces separate it from the
        // name.
        if (!program.store(store).empty()) line += mark;
        stores_->addItem(line);
    };
    addStore(StoreRef::main());
    // Row layout: the main program at row 0, function k at row k, and thread k after them at row
    // kFunctionCount + k.
    for (int k = 1; k <= kFunctionCount; ++k) addStore(*StoreRef::function(k));
    // Editions without threads get no thread rows, so the row count depends on the edition.
    if (editionProfile(document_.edition()).hasThreads)
        for (int k = 1; k <= kThreadCount; ++k) addStore(*StoreRef::thread(k));
    // Connected before the first selection is made, so selecting row 0 below already fills the
    // names.
    connect(stores_, &QListWidget::currentRowChanged, this, &C_mming_jubu_dlg::showNamesOf);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(text("程序"), this));
    left->addWidget(stores_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(text("用到的名称"), this));
    right->addWidget(names_);
    lists->addLayout(left);
    lists->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(buttons);
    resize(560, 440);
    stores_->setCurrentRow(0);
}

std::optional<StoreRef> C_mming_jubu_dlg::storeOfRow(int row) const {
    // -1 (no selection) or a row past the recorded stores gives nullopt, and the names list stays
    // empty.
    if (row < 0 || static_cast<size_t>(row) >= storesOfRows_.size()) return std::nullopt;
    return storesOfRows_[static_cast<size_t>(row)];
}

void C_mming_jubu_dlg::showNamesOf(int row) {
    // Cleared first, so an invalid row or an empty store shows nothing rather than the previous
    // store's names.
    names_->clear();
    const Program& program = document_.program();
    const std::optional<StoreRef> shown = storeOfRow(row);
    if (!shown) return;
    const ProgramStore* store = &program.store(*shown);
    if (store->empty()) return;
    // The listing shows every operand through its user name, so a name used in the store stands in
    // one of its lines.
    const ListingRows rows = listingRows(*store, document_.langContext());
    for (const RenameEntry& entry : program.names.entries) {
        // Entries missing either name are skipped; a blank user name would match every line.
        if (entry.defaultName.empty() || entry.userName.empty()) continue;
        for (const std::string& line : rows.texts)
            if (line.find(entry.userName) != std::string::npos) {
                names_->addItem(fromGbk(entry.userName) + QStringLiteral(" = ") + fromGbk(entry.defaultName));
                break;
            }
    }
}

}  // namespace lumio
