/*
 * Implements the statement editor dialog around a StatementEditorSession, which holds the
 * statement being edited and computes the choices offered. Each control's change calls one session
 * method through choose(), which reloads the parts the session reports as changed and emits
 * lineWritten when it reports a written line. showParts pushes session state into the controls
 * with showing_ set, so the signals this causes do not feed back into the session. With OnConfirm
 * write-back the dialog is modal; otherwise it is modeless, follows document changes through
 * documentChanged, and is hidden rather than closed. The learn button, or the user focusing 参数3,
 * requests a remote code; the outcome arrives through learnedCodeArrived or learnEnded.
 */
#include "ui/dialogs/statement_editor_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text/gbk.h"
#include "ui/app/drop_down.h"
#include "ui/app/typed_text.h"
#include "ui/dialogs/statement_preview.h"
#include "link/qt_text.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr const char* kLearnCaption = "学习";
// Also sizes the learn button, so its width fits this longer caption.
constexpr const char* kWaitingCaption = "等待遥控信号…";

// The focus 参数3 gains from the user: a click, Tab, a shortcut or the program moving it there. Not
// the focus it gets back when its window is activated again or a popup (its own drop-down) closes.
bool isUserFocus(Qt::FocusReason reason) {
    // Focus regained by window activation or by a popup closing is left out, so it never starts
    // learning.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

// Template 133 is 289 dialog units wide; at the usual 1.75 x 1.625 pixels a unit that is about 506
// pixels. The condition/result list is 76 units wide and the comment 47 units high. The height
// follows the controls, so no empty band is left above the buttons.
constexpr int kWidth = 506;
// 76 units times 1.75 gives 133 pixels.
constexpr int kChoiceWidth = 133;
// 47 units times 1.625 gives about 76 pixels.
constexpr int kCommentHeight = 76;

void fillCombo(QComboBox* combo, const std::vector<OfferedEntry>& entries, int selection) {
    combo->clear();
    // Items follow the entry order, so a session selection index is also the combo row; the entry
    // code is kept as item data.
    for (const OfferedEntry& entry : entries) combo->addItem(fromGbk(entry.name), entry.code);
    // A selection of -1 shows no entry.
    combo->setCurrentIndex(selection);
}

}  // namespace

Cadd_in::Cadd_in(ProgramDocument& document, QWidget* parent, StatementEditorSession::WriteBack writeBack)
    : QDialog(parent), session_(document, writeBack), modal_(writeBack == StatementEditorSession::WriteBack::OnConfirm) {
    setObjectName(QStringLiteral("Cadd_in"));
    setWindowTitle(text("编辑指令"));
    setModal(modal_);
    buildControls();
    // Zero parts only sets the preview; no control is filled before the session is opened.
    showParts(0);
    showLearnState();
    // The width is fixed and the height comes from the layout hint.
    resize(kWidth, sizeHint().height());
    comment_->setFocus();
}

template <class Choice>
void Cadd_in::choose(Choice choice) {
    // choice is a lambda that calls one session method; result.parts names the controls to reload.
    const StatementEditorSession::Result result = choice();
    showParts(result.parts);
    if (result.written) emit lineWritten(*result.written);
}

void Cadd_in::buildControls() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    int row = 0;
    auto label = [&](const char* caption, QWidget* buddy, Qt::Alignment vertical = Qt::AlignVCenter) {
        auto* widget = new QLabel(text(caption), this);
        widget->setBuddy(buddy);
        grid->addWidget(widget, row, 0, Qt::AlignRight | vertical);
    };
    auto list = [&](const char* name, int id) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        // The same ids that control() maps back to the widgets.
        combo->setProperty("resourceId", id);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(20);
        limitDropDownRows(*combo);
        return combo;
    };

    // The controls in their tab order: 1042, 1036, 1039, 1040, 1041, 1025, 1037, 确认, 取消.
    choice_ = list("choiceList", 1042);
    choice_->addItem(text("输入条件"));
    choice_->addItem(text("输出结果"));
    choice_->setFixedWidth(kChoiceWidth);
    orCheck_ = new QCheckBox(text("与上条逻辑或"), this);
    orCheck_->setObjectName(QStringLiteral("orCheck"));
    orCheck_->setProperty("resourceId", 1036);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(choice_);
    choiceRow->addSpacing(12);
    choiceRow->addWidget(orCheck_);
    choiceRow->addStretch(1);
    label("条件/结果:", choice_);
    grid->addLayout(choiceRow, row++, 1);

    kinds_ = list("kindList", 1039);
    label("类型:", kinds_);
    grid->addWidget(kinds_, row++, 1);
    param1_ = list("param1List", 1040);
    label("参数1:", param1_);
    grid->addWidget(param1_, row++, 1);
    param2_ = list("param2List", 1041);
    label("参数2:", param2_);
    grid->addWidget(param2_, row++, 1);

    param3_ = list("param3Box", 1025);
    param3_->setEditable(true);
    // Typed text is not added as an item, so the list holds only the session's examples.
    param3_->setInsertPolicy(QComboBox::NoInsert);
    param3_->setCompleter(nullptr);
    // The combo box holds the focus of its edit field (the field's focus proxy), so the focus it gains
    // is seen on the combo box itself.
    param3_->installEventFilter(this);
    learn_ = new QPushButton(text("学习"), this);
    learn_->setObjectName(QStringLiteral("learnButton"));
    learn_->setAutoDefault(false);
    learn_->setToolTip(text("让目标板学习遥控编码，学到的编码填入参数3"));
    // Wide enough for the waiting caption, so the row does not move when it changes.
    learn_->setMinimumWidth(std::max(learn_->sizeHint().width(),
                                     learn_->fontMetrics().horizontalAdvance(text(kWaitingCaption)) + 24));
    auto* param3Row = new QHBoxLayout;
    param3Row->addWidget(param3_, 1);
    param3Row->addWidget(learn_);
    label("参数3:", param3_);
    grid->addLayout(param3Row, row++, 1);
    preview_ = new StatementPreview(this);
    grid->addWidget(preview_, row++, 1);

    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("commentEdit"));
    comment_->setProperty("resourceId", 1037);
    comment_->setFixedHeight(kCommentHeight);
    comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus on to the next control instead of typing a tab into the comment.
    comment_->setTabChangesFocus(true);
    label("备注:", comment_, Qt::AlignTop);
    grid->addWidget(comment_, row++, 1);

    confirm_ = new QPushButton(text("确认"), this);
    confirm_->setObjectName(QStringLiteral("confirmButton"));
    confirm_->setProperty("resourceId", 1);
    // Enter anywhere in the dialog confirms.
    confirm_->setDefault(true);
    cancel_ = new QPushButton(text("取消"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setProperty("resourceId", 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(choice_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        // Row 1 is 输出结果, so true selects an action. The -1 emitted while a combo is cleared is
        // ignored.
        if (!showing_ && entry >= 0) choose([&] { return session_.chooseAction(entry == 1); });
    });
    connect(orCheck_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!showing_) choose([&] { return session_.setOrChecked(checked); });
    });
    connect(kinds_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!showing_ && entry >= 0) choose([&] { return session_.chooseKind(entry); });
    });
    connect(param1_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!showing_ && entry >= 0) choose([&] { return session_.chooseParam1(entry); });
    });
    connect(param2_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!showing_ && entry >= 0) choose([&] { return session_.chooseParam2(entry); });
    });
    // Typing and picking an example both change the edit text.
    connect(param3_, &QComboBox::editTextChanged, this, [this](const QString& value) {
        // Every keystroke reaches the session, and the preview follows it.
        if (!showing_) choose([&] { return session_.editParam3(typedGbk(value, param3_)); });
    });
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText also emits textChanged; showing_ stops that from reaching the session.
        if (!showing_) choose([&] { return session_.editComment(typedGbk(comment_->toPlainText(), comment_)); });
    });
    connect(learn_, &QPushButton::clicked, this, &Cadd_in::requestLearning);
    connect(confirm_, &QPushButton::clicked, this, &Cadd_in::accept);
    connect(cancel_, &QPushButton::clicked, this, &Cadd_in::reject);
}

QWidget* Cadd_in::control(int id) const {
    // Unknown ids give null.
    switch (id) {
        case 1042: return choice_;
        case 1036: return orCheck_;
        case 1039: return kinds_;
        case 1040: return param1_;
        case 1041: return param2_;
        case 1025: return param3_;
        case 1037: return comment_;
        case 1: return confirm_;
        case 2: return cancel_;
        default: return nullptr;
    }
}

void Cadd_in::openStatementEditor(StoreRef store, int index, bool show, bool isNew) {
    // Only an explicit show brings a hidden editor up; a hidden editor ignores follow-only
    // requests.
    if (show && isHidden()) this->show();
    if (!isVisible()) return;
    // True when the same existing line, not a new one, is already loaded.
    const bool editsThatLine =
        !session_.isNew() && !isNew && session_.store() == store && session_.index() == index;
    // Following the selection onto the line already being edited does not reload it, so unsaved
    // input survives; an explicit show always reloads.
    if (show || !editsThatLine) {
        session_.open(store, index, isNew);
        showParts(StatementEditorSession::AllParts);
    }
    // To the top of the window order, where it is.
    raise();
    // Activation only on an explicit show, so following the list's selection does not take the
    // focus from the list.
    if (show) activateWindow();
}

void Cadd_in::loadForEdit(StoreRef store, int index) {
    session_.open(store, index, false);
    showParts(StatementEditorSession::AllParts);
}

void Cadd_in::loadForAdd(StoreRef store, int index) {
    session_.open(store, index, true);
    showParts(StatementEditorSession::AllParts);
}

void Cadd_in::loadForAddAt(StoreRef store, size_t position) {
    session_.openNewAt(store, position);
    showParts(StatementEditorSession::AllParts);
}

void Cadd_in::reload() {
    // Reopens the same target in the same mode, so what the controls held is replaced by the
    // document's state.
    session_.open(session_.store(), session_.index(), session_.isNew());
    showParts(StatementEditorSession::AllParts);
}

void Cadd_in::documentChanged(const DocumentChange& change) {
    // A modal editor and a hidden one do not track the document.
    if (modal_ || isHidden()) return;
    if (change.cause == DocumentChange::Cause::Replaced) {
        hide();
        return;
    }
    // A change in another store matters only when names changed, since every line shows user
    // names.
    if (change.store && *change.store != session_.store() && !change.namesChanged) return;
    switch (session_.targetState()) {
        case StatementEditorSession::TargetState::Gone: hide(); return;
        case StatementEditorSession::TargetState::Changed: reload(); return;
        case StatementEditorSession::TargetState::Unchanged:
            // The lists show user names: an edited line is loaded again with the new ones.
            if (change.namesChanged && !session_.isNew()) reload();
            return;
    }
}

void Cadd_in::showParts(StatementEditorSession::Parts parts) {
    // What the statement will be changes with every choice, the comment included.
    preview_->setPreview(session_.preview());
    // The preview alone needs no reload of the controls.
    if (parts == 0) return;
    // Suppresses the change handlers connected in buildControls while the controls are filled.
    showing_ = true;
    const Statement& statement = session_.statement();
    if (parts & StatementEditorSession::ChoicePart) {
        choice_->setCurrentIndex(statement.isAction ? 1 : 0);
        // The or-check applies only to conditions, so it is hidden for actions.
        orCheck_->setVisible(!statement.isAction);
        orCheck_->setChecked(session_.orChecked());
    }
    if (parts & StatementEditorSession::KindsPart) fillCombo(kinds_, session_.kinds(), session_.kindSelection());
    if (parts & StatementEditorSession::Param1Part) fillCombo(param1_, session_.param1s(), session_.param1Selection());
    if (parts & StatementEditorSession::Param2Part) fillCombo(param2_, session_.param2s(), session_.param2Selection());
    if (parts & StatementEditorSession::ExamplesPart) {
        param3_->clear();
        for (const std::string& example : session_.examples()) param3_->addItem(fromGbk(example));
        // -1 leaves no example picked; the user picks one to put it in the field.
        param3_->setCurrentIndex(-1);
    }
    if (parts & StatementEditorSession::Param3Part) param3_->setEditText(fromGbk(session_.param3Text()));
    if (parts & StatementEditorSession::CommentPart) {
        const QString comment = fromGbk(session_.commentText());
        // Replaced only when it differs, so an unchanged comment keeps the user's cursor.
        if (comment_->toPlainText() != comment) comment_->setPlainText(comment);
    }
    showing_ = false;
    // The statement may have changed kind, so whether learning applies is checked again.
    showLearnState();
}

void Cadd_in::showLearnState() {
    const bool learnable = session_.remoteLearnRequest().has_value();
    learn_->setEnabled(learnable);
    // The waiting caption shows only while pending and still learnable; after switching to a
    // statement that cannot learn, the caption returns to 学习 while learnPending_ stays set.
    learn_->setText(text(learnPending_ && learnable ? kWaitingCaption : kLearnCaption));
}

void Cadd_in::requestLearning() {
    const auto request = session_.remoteLearnRequest();
    // Nothing is pending when the statement offers no request.
    if (!request) return;
    learnPending_ = true;
    showLearnState();
    emit remoteLearnRequested(*request);
}

void Cadd_in::learnEnded() {
    learnPending_ = false;
    showLearnState();
}

void Cadd_in::learnedCodeArrived(const QByteArray& code) {
    // Cleared before the check, so the caption goes back even when the code is discarded.
    learnPending_ = false;
    // Only a statement on screen that sends or tests a remote code takes one: the user may have closed
    // the editor or moved on to another statement meanwhile.
    if (isVisible() && session_.remoteLearnRequest())
        choose([&] { return session_.learnedCode(ByteView(code.constData(), static_cast<size_t>(code.size()))); });
    showLearnState();
}

bool Cadd_in::eventFilter(QObject* watched, QEvent* event) {
    // A user focusing 参数3 starts learning just as the button does.
    if (watched == param3_ && event->type() == QEvent::FocusIn &&
        isUserFocus(static_cast<QFocusEvent*>(event)->reason()))
        requestLearning();
    return QDialog::eventFilter(watched, event);
}

void Cadd_in::accept() {
    // The live editor goes first: selecting the written line in its list does not reload a hidden editor.
    if (!modal_) hide();
    // When confirm writes nothing, no lineWritten is emitted, but the dialog still closes or
    // hides.
    if (const auto written = session_.confirm()) emit lineWritten(*written);
    if (modal_) QDialog::accept();
}

void Cadd_in::reject() {
    // Emitted in both modes, with the store being edited.
    emit cancelled(session_.store());
    if (modal_)
        QDialog::reject();
    else
        hide();
}

void Cadd_in::closeEvent(QCloseEvent* event) {
    // The close box cancels; the modeless editor lives on hidden.
    event->ignore();
    reject();
}

}  // namespace lumio
