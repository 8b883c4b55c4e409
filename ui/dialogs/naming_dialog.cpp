/*
 * Implements the modeless global naming dialog: categories on the left, the chosen category's
 * entries in the middle, and a name box and command buttons at the side. Every change copies the
 * whole RenameTable, edits the copy and hands it to the document as one step through applyNames.
 * refresh then redraws the count, the entries and the name box from the document's names. Changes
 * made elsewhere reach the dialog through the notifier's changed signal into documentChanged. The
 * text viewer and the local-naming runner are stored functions that default to the real dialogs.
 * nameChanged_ marks typing in the name box that has not been applied yet.
 */
#include "ui/dialogs/naming_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "core/editing/program_document.h"
#include "core/lang/operands/naming.h"
#include "core/text/bytes.h"
#include "ui/app/document_notifier.h"
#include "ui/app/prompter.h"
#include "link/qt_text.h"
#include "ui/app/typed_text.h"
#include "ui/dialogs/local_naming_dialog.h"
#include "ui/dialogs/report_dialog.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Appended on export when the chosen name does not already end with it.
const QString kNamesExtension = QStringLiteral(".txt");

const FileFilter& namesFilter() {
    // Static, so the filter is built on the first call and reused afterwards.
    static const FileFilter filter = fileFilterFrom(text("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*||"));
    return filter;
}

QString defaultNameOf(const NameCategory& category, int number) {
    // Category word followed by the decimal number: word "X" and number 12 give "X12".
    return text(category.word) + QString::number(number);
}

}  // namespace

Cmming_dlg::Cmming_dlg(const NamingParts& parts, QWidget* parent) : QDialog(parent), parts_(parts) {
    setObjectName(QStringLiteral("Cmming_dlg"));
    // The title comes from the edition profile, so each edition can show its own.
    setWindowTitle(text(profile().namingTitle));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The default viewer runs the information dialog modally; anything other than Accepted yields
    // nullopt, and viewText then changes nothing.
    textViewer_ = [this](const QString& title, const QString& shown) -> std::optional<QString> {
        Cyingjianxinxi viewer(Cyingjianxinxi::Mode::NamesText, title, shown, this);
        if (viewer.exec() != QDialog::Accepted) return std::nullopt;
        return viewer.text();
    };
    // A fresh local dialog is built on the current document for each call, run modally, and
    // destroyed when it returns.
    localNamingRunner_ = [this] {
        C_mming_jubu_dlg local(parts_.document, this);
        local.exec();
    };
    buildControls();
    // Connected after the controls exist, because refresh writes into them.
    connect(&parts_.notifier, &DocumentNotifier::changed, this, &Cmming_dlg::documentChanged);
    refresh();
}

const RenameTable& Cmming_dlg::names() const { return parts_.document.program().names; }
const EditionProfile& Cmming_dlg::profile() const { return editionProfile(parts_.document.edition()); }

QPushButton* Cmming_dlg::button(const char* objectName) const {
    // Looks the button up by the object name makeButton gave it; returns null for a button not
    // built, such as viewLocalButton in an edition without local naming.
    return findChild<QPushButton*>(QString::fromLatin1(objectName));
}

void Cmming_dlg::buildControls() {
    categories_ = new QListWidget(this);
    categories_->setObjectName(QStringLiteral("categoryList"));
    categories_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const NameCategory& category : profile().nameCategories) categories_->addItem(text(category.word));
    // Set before the handler is connected, so nothing fires while entries_ does not exist yet.
    categories_->setCurrentRow(0);
    categories_->setFixedWidth(120);
    connect(categories_, &QListWidget::currentRowChanged, this, [this] {
        fillEntries();
        // A category change always selects its first entry; fillEntries only tried to keep the old
        // row index.
        entries_->setCurrentRow(0);
        showSelectedName();
    });

    entries_ = new QListWidget(this);
    entries_->setObjectName(QStringLiteral("entryList"));
    entries_->setSelectionMode(QAbstractItemView::SingleSelection);
    entries_->setMinimumWidth(260);
    connect(entries_, &QListWidget::currentRowChanged, this, &Cmming_dlg::showSelectedName);

    countBox_ = new QLineEdit(this);
    countBox_->setObjectName(QStringLiteral("countBox"));
    countBox_->setReadOnly(true);
    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("nameBox"));
    // textEdited fires for user edits only, not for setText, so loading a name does not mark it as
    // changed.
    connect(nameBox_, &QLineEdit::textEdited, this, [this] { nameChanged_ = true; });
    connect(nameBox_, &QLineEdit::returnPressed, this, &Cmming_dlg::applyName);

    // Buttons are not auto-default, so Enter in the name box reaches returnPressed instead of
    // clicking a button.
    auto makeButton = [this](const char* caption, const char* name, void (Cmming_dlg::*handler)()) {
        auto* widget = new QPushButton(text(caption), this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, handler);
        return widget;
    };
    QPushButton* apply = makeButton("《《", "applyButton", &Cmming_dlg::applyName);
    apply->setToolTip(text("把右边的名称用于选中的项"));

    auto* side = new QVBoxLayout;
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(text("数量"), this), 0, 0);
    fields->addWidget(countBox_, 0, 1, 1, 2);
    fields->addWidget(new QLabel(text("名称"), this), 1, 0);
    fields->addWidget(apply, 1, 1);
    fields->addWidget(nameBox_, 1, 2);
    fields->setColumnStretch(2, 1);
    side->addLayout(fields);
    side->addSpacing(12);
    auto* files = new QGridLayout;
    files->addWidget(makeButton("导入", "importButton", &Cmming_dlg::importNames), 0, 0);
    files->addWidget(makeButton("追加导入", "appendImportButton", &Cmming_dlg::appendImportNames), 0, 1);
    files->addWidget(makeButton("导出", "exportButton", &Cmming_dlg::exportNames), 1, 0);
    files->addWidget(makeButton("查看文本", "viewTextButton", &Cmming_dlg::viewText), 1, 1);
    files->addWidget(makeButton("重置全部", "resetAllButton", &Cmming_dlg::resetAll), 2, 0);
    // An edition without the local naming dialog offers no way to it.
    if (profile().hasLocalNaming)
        files->addWidget(makeButton("查看局部", "viewLocalButton", &Cmming_dlg::viewLocal), 2, 1);
    side->addLayout(files);
    side->addStretch(1);
    auto* confirmRow = new QHBoxLayout;
    confirmRow->addStretch(1);
    confirmRow->addWidget(makeButton("确定", "confirmButton", &Cmming_dlg::confirm));
    side->addLayout(confirmRow);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(categories_);
    layout->addWidget(entries_, 1);
    layout->addLayout(side);
    resize(720, 480);
}

void Cmming_dlg::open() {
    refresh();
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void Cmming_dlg::fillEntries() {
    // currentRow is -1 when nothing is selected; clamping to 0 keeps the index into nameCategories
    // valid.
    const int category = std::max(categories_->currentRow(), 0);
    const NameCategory& chosen = profile().nameCategories[static_cast<size_t>(category)];
    // Remembered so the same entry stays selected after the list is rebuilt.
    const int row = entries_->currentRow();
    QStringList rows;
    // The range is inclusive at both ends.
    for (int number = chosen.first; number <= chosen.last; ++number) {
        const QString defaultName = defaultNameOf(chosen, number);
        const std::string gbkDefault = gbkOf(defaultName);
        const std::string user = displayName(&names(), gbkDefault);
        // displayName gives back the default name when no user name is set, which leaves the right
        // side empty: "X12=" when unnamed, "X12=Lamp" when named.
        rows << defaultName + QStringLiteral("=") + (user == gbkDefault ? QString() : fromGbk(user));
    }
    // Blocks currentRowChanged during the rebuild, so showSelectedName does not run on a
    // half-filled list; callers call it themselves.
    const QSignalBlocker blocker(entries_);
    entries_->clear();
    entries_->addItems(rows);
    entries_->setCurrentRow(row);
}

void Cmming_dlg::refresh() {
    countBox_->setText(QString::number(names().namedCount()));
    fillEntries();
    // The old row may not exist (-1 or out of range), so the first entry is taken then.
    if (entries_->currentRow() < 0) entries_->setCurrentRow(0);
    showSelectedName();
}

QString Cmming_dlg::selectedDefaultName() const {
    const QListWidgetItem* item = entries_->currentItem();
    if (!item) return {};
    // The default name is the text before the first '=', as fillEntries builds each row.
    return item->text().section(QLatin1Char('='), 0, 0);
}

void Cmming_dlg::showSelectedName() {
    const QString defaultName = selectedDefaultName();
    nameBox_->setText(fromGbk(displayName(&names(), gbkOf(defaultName))));
    // The box now matches the document, so no typing is pending.
    nameChanged_ = false;
}

void Cmming_dlg::applyNames(RenameTable edited) {
    EditStep step;
    step.namesAfter = std::move(edited);
    parts_.document.apply(std::move(step));
}

void Cmming_dlg::applyName() {
    // A copy of the current names is edited, then applied as one step. The copy is applied even
    // when renameVariable returns a message, and the message is shown afterwards.
    RenameTable edited = names();
    const std::string message =
        renameVariable(edited, gbkOf(selectedDefaultName()), typedGbk(nameBox_->text(), nameBox_), parts_.document.edition());
    applyNames(std::move(edited));
    nameChanged_ = false;
    if (!message.empty()) prompter().inform(fromGbk(message), text("错误"));
    // Reloads from the document, so the box shows the name as it was actually stored.
    refresh();
}

void Cmming_dlg::importFile(bool emptyFirst) {
    const QString path = prompter().openFileName(namesFilter(), parts_.folder());
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    QFile file(path);
    // An unreadable file leaves the names as they are rather than emptying them for nothing.
    if (!file.open(QIODevice::ReadOnly)) {
        prompter().inform(text("无法读取文件：%1").arg(QFileInfo(path).fileName()), text("错误"));
        return;
    }
    const QByteArray content = file.readAll();
    RenameTable edited = names();
    // A plain import replaces all names; an appending import keeps the existing table and applies
    // the file on top of it.
    if (emptyFirst) edited.clear();
    const std::string message = lumio::importNames(edited, std::string_view(content.constData(), static_cast<size_t>(content.size())),
                                                   parts_.document.edition());
    applyNames(std::move(edited));
    if (!message.empty()) prompter().inform(fromGbk(message), text("错误"));
    refresh();
}

void Cmming_dlg::importNames() { importFile(true); }
void Cmming_dlg::appendImportNames() { importFile(false); }

void Cmming_dlg::exportNames() {
    const QString chosen = prompter().saveFileName(namesFilter(), parts_.folder());
    if (chosen.isEmpty()) return;
    // Example: "names" becomes "names.txt" and "a.txt" stays as it is. endsWith is case-sensitive
    // here, so "A.TXT" becomes "A.TXT.txt".
    const QString path = chosen.endsWith(kNamesExtension) ? chosen : chosen + kNamesExtension;
    // The dialog asked about the name as typed; the file written carries the extension.
    if (path != chosen && QFileInfo::exists(path) &&
        !prompter().askYesNo(text("%1 已存在。\n要替换它吗？").arg(QFileInfo(path).fileName()), text("导出")))
        return;
    const std::string content = lumio::exportNames(names());
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    QSaveFile file(path);
    // The chain stops at the first failure; a short write counts as failure.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(content.data(), static_cast<qint64>(content.size())) == static_cast<qint64>(content.size()) &&
                         file.commit();
    if (!written) prompter().inform(text("无法写入文件：%1").arg(QFileInfo(path).fileName()), text("错误"));
}

void Cmming_dlg::viewText() {
    const std::optional<QString> edited = textViewer_(text("重命名"), fromGbk(lumio::exportNames(names())));
    if (!edited) return;
    // The parse starts from an empty table, so the edited text replaces every name, and a line
    // deleted in the text removes that name.
    RenameTable changed;
    const std::string message = lumio::importNames(changed, typedGbk(*edited, this), parts_.document.edition());
    applyNames(std::move(changed));
    // Lines after a refused one are not applied; the user is told which line stopped the rest.
    if (!message.empty()) prompter().inform(fromGbk(message), text("错误"));
    refresh();
}

void Cmming_dlg::resetAll() {
    // An empty table, applied as one step like any other change.
    applyNames(RenameTable());
    refresh();
}

void Cmming_dlg::viewLocal() { localNamingRunner_(); }

// The listing and the size line follow every change of the names as it is made (the document's
// notifier), so hiding the dialog, here or by its close box and Esc, has nothing left to refresh.
void Cmming_dlg::confirm() {
    // Only typed and non-empty text is applied here; an emptied box is applied only through Enter
    // or the apply button.
    if (nameChanged_ && !nameBox_->text().isEmpty()) applyName();
    hide();
}

void Cmming_dlg::documentChanged(const DocumentChange& change) {
    // An undo, a program opened: show the names as they are now.
    if (change.namesChanged) refresh();
}

}  // namespace lumio
