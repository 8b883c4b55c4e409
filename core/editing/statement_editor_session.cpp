/*
 * Drives the statement editor. It holds a working copy of one statement, the kind and parameter
 * lists offered for it, their selections and the texts shown, and writes the copy into the
 * document. open or openNewAt load a statement and fill every list; each choice changes the copy
 * and refills the lists that depend on it. Every write goes through ProgramDocument::apply under
 * the one group taken at load time, so all writes for one statement undo as a single step. A Live
 * session rewrites an existing line each time parameter 3 is encoded; otherwise writing waits for
 * confirm, and a new statement is inserted only on confirm.
 */
#include "core/editing/statement_editor_session.h"

#include <algorithm>

#include "core/editing/span_change.h"
#include "core/editing/store_edit.h"
#include "core/lang/actions/action_catalogue.h"
#include "core/lang/actions/action_examples.h"
#include "core/lang/actions/action_text.h"
#include "core/lang/actions/param3_codec.h"
#include "core/lang/conditions/condition_catalogue.h"
#include "core/lang/conditions/condition_param.h"
#include "core/listing/listing.h"

namespace lumio {
namespace {

// Lists are asked code by code up to this one, stopping before the first empty name.
constexpr int kLastCode = 255;

// Asks `name` for codes 1, 2, 3 and so on, and stops at the first empty text, so a gap in the
// codes ends the list. Each entry keeps its own code.
template <class Name>
std::vector<OfferedEntry> numberedList(Name name) {
    std::vector<OfferedEntry> entries;
    for (int code = 1; code <= kLastCode; ++code) {
        std::string text = name(code);
        if (text.empty()) break;
        entries.push_back({code, std::move(text)});
    }
    return entries;
}

// The entry showing `code`, -1 when the code is 0 or the list does not offer it.
int selectionOf(const std::vector<OfferedEntry>& entries, int code) {
    // Code 0 means nothing is chosen and is never looked up.
    if (code == 0) return -1;
    return offeredPosition(entries, code) - 1;
}

// Equal as the store keeps them: depth is derived, so it does not count.
bool sameStatement(Statement a, Statement b) {
    a.depth = 0;
    b.depth = 0;
    return a == b;
}

}  // namespace

std::vector<OfferedEntry> offeredKinds(bool isAction, const LangContext& context) {
    if (isAction) return offeredActionKinds();
    (void)context;
    return numberedList([](int code) { return conditionKindName(code); });
}

std::vector<OfferedEntry> offeredParam1(bool isAction, int kind, const LangContext& context) {
    if (isAction) return offeredActionParam1(kind, context);
    return numberedList([&](int code) { return conditionObjectName(kind, code, context); });
}

std::vector<OfferedEntry> offeredParam2(bool isAction, int kind, int p1, const LangContext& context) {
    if (isAction) return offeredActionParam2(kind, p1, context);
    return numberedList([&](int code) { return conditionModeName(kind, p1, code, context); });
}

std::vector<std::string> param3Examples(const Statement& statement) {
    std::vector<std::string> entries;
    // Slots are asked from 1 upward and the list ends at the first slot with no example.
    for (int slot = 1; slot <= kLastCode; ++slot) {
        std::string text = statement.isAction
                               ? actionExample(statement, slot)
                               : conditionExample(statement.kind(), statement.param1(), statement.param2(), slot);
        if (text.empty()) break;
        entries.push_back(std::move(text));
    }
    return entries;
}

std::string learnedCodeText(ByteView code) { return "{" + trimBlanks(hexPairs(code)) + "}"; }

StatementEditorSession::StatementEditorSession(ProgramDocument& document, WriteBack writeBack)
    : document_(document), writeBack_(writeBack) {}

void StatementEditorSession::open(StoreRef store, int index, bool isNew) {
    Statement statement;
    const ProgramStore& shown = document_.store(store);
    // An index outside the store, such as -1, leaves the default statement.
    if (index >= 0 && static_cast<size_t>(index) < shown.count()) statement = shown[static_cast<size_t>(index)];
    loadStatement(store, index, statement, isNew);
}

void StatementEditorSession::loadStatement(StoreRef store, int index, const Statement& statement, bool isNew) {
    kinds_.clear();
    param1s_.clear();
    param2s_.clear();
    examples_.clear();
    // Every selection is -1, meaning none, until fillLists sets it.
    kindSelection_ = param1Selection_ = param2Selection_ = -1;
    param3Text_.clear();
    commentText_.clear();

    isNew_ = isNew;
    insertPosition_.reset();
    // A new statement starts empty whatever was passed in. seen_ keeps the line as it was loaded,
    // so targetState can tell a change made elsewhere from this session's own writes.
    statement_ = isNew ? Statement{} : statement;
    seen_ = statement_;
    store_ = store;
    index_ = index;
    // Every write-back of this statement folds into one undo step.
    group_ = document_.newGroup();
    orChecked_ = statement_.orWithPrevious != 0;
    fillLists(FillFrom::Kinds);
}

void StatementEditorSession::openNewAt(StoreRef store, size_t position) {
    loadStatement(store, -1, Statement{}, true);
    // This is set after loadStatement, because loadStatement resets it.
    insertPosition_ = position;
}

// Returns the parts it refilled. The comment is always among them, and the kind list is refilled
// only from Kinds. The parameter lists, examples and parameter 3 text are refilled only when a
// kind is set.
StatementEditorSession::Parts StatementEditorSession::fillLists(FillFrom from) {
    const LangContext lang = context();
    Parts parts = CommentPart;
    if (from == FillFrom::Kinds) {
        kinds_ = offeredKinds(statement_.isAction, lang);
        kindSelection_ = selectionOf(kinds_, statement_.kind());
        parts |= ChoicePart | KindsPart;
    }
    if (statement_.kind() != 0) {
        param1s_ = offeredParam1(statement_.isAction, statement_.kind(), lang);
        param1Selection_ = selectionOf(param1s_, statement_.param1());
        param2s_ = offeredParam2(statement_.isAction, statement_.kind(), statement_.param1(), lang);
        param2Selection_ = selectionOf(param2s_, statement_.param2());
        examples_ = param3Examples(statement_);
        // Parameter 3 text is decoded from the stored bytes, which replaces anything typed and not
        // yet encoded; chooseAction restores the typed text for this reason.
        param3Text_ = statement_.isAction ? decodeActionParam(statement_, lang) : decodeConditionParam(statement_, lang);
        parts |= Param1Part | Param2Part | ExamplesPart | Param3Part;
    }
    commentText_ = statement_.comment;
    return parts;
}

StatementEditorSession::Result StatementEditorSession::chooseAction(bool isAction) {
    // The codes and the stored bytes stay; they are now read with the other tables. The text the user
    // sees stays too and is encoded under the new tables, so a typed parameter is not lost.
    const std::string shown = param3Text_;
    statement_.isAction = isAction ? 1 : 0;
    Parts parts = fillLists(FillFrom::Kinds);
    // If the new tables decode the bytes to other text, the typed text is put back and its part is
    // redrawn.
    if (statement_.kind() != 0 && param3Text_ != shown) {
        param3Text_ = shown;
        parts |= Param3Part;
    }
    return applied(parts);
}

StatementEditorSession::Result StatementEditorSession::setOrChecked(bool checked) {
    orChecked_ = checked;
    statement_.orWithPrevious = checked ? 1 : 0;
    return applied(0);
}

StatementEditorSession::Result StatementEditorSession::chooseKind(int entry) {
    // An entry outside the list is ignored and gives an empty result.
    if (entry < 0 || static_cast<size_t>(entry) >= kinds_.size()) return {};
    const int kind = kinds_[static_cast<size_t>(entry)].code;
    statement_.setKind(static_cast<std::uint8_t>(kind));
    // Parameter 1 and 2 start at the first entry offered (code 1 wherever the list starts there).
    const auto first = [](const std::vector<OfferedEntry>& list) {
        // An empty list falls back to code 1.
        return static_cast<std::uint8_t>(list.empty() ? 1 : list.front().code);
    };
    const LangContext lang = context();
    statement_.setParam1(first(offeredParam1(statement_.isAction, kind, lang)));
    statement_.setParam2(first(offeredParam2(statement_.isAction, kind, statement_.param1(), lang)));
    // A new kind starts with an empty parameter 3 and no comment: the old bytes mean nothing to it.
    std::fill(statement_.data.begin() + kParam3Offset - 1, statement_.data.end(), std::uint8_t{0});
    statement_.comment.clear();
    param3Text_.clear();
    // Refilling from Param1 leaves the kind list as it is. The selection is set afterwards, and
    // KindsPart is added so the view shows it.
    const Parts parts = fillLists(FillFrom::Param1) | KindsPart;
    kindSelection_ = entry;
    return applied(parts);
}

StatementEditorSession::Result StatementEditorSession::chooseParam1(int entry) {
    if (entry < 0 || static_cast<size_t>(entry) >= param1s_.size()) return {};
    statement_.setParam1(static_cast<std::uint8_t>(param1s_[static_cast<size_t>(entry)].code));
    // The result carries no written line; choosing a parameter writes nothing to the document
    // here.
    return {fillLists(FillFrom::Param1), std::nullopt};
}

StatementEditorSession::Result StatementEditorSession::chooseParam2(int entry) {
    if (entry < 0 || static_cast<size_t>(entry) >= param2s_.size()) return {};
    statement_.setParam2(static_cast<std::uint8_t>(param2s_[static_cast<size_t>(entry)].code));
    return {fillLists(FillFrom::Param1), std::nullopt};
}

StatementEditorSession::Result StatementEditorSession::editParam3(const std::string& text) {
    param3Text_ = text;
    return applied(0);
}

StatementEditorSession::Result StatementEditorSession::editComment(const std::string& text) {
    commentText_ = text;
    statement_.comment = text;
    // Nothing is written here; the comment reaches the store with the next write-back.
    return {};
}

void StatementEditorSession::encodeParam3() {
    const std::string text = editorParam3Text(param3Text_);
    const LangContext lang = context();
    // A parameter too long for a record leaves the statement as it was.
    if (statement_.isAction)
        encodeActionParam(statement_, text, lang);
    else
        encodeConditionParam(statement_, text, lang);
}

std::optional<WrittenLine> StatementEditorSession::applyEdit() {
    encodeParam3();
    // New statements, and sessions that are not Live, stop once parameter 3 is encoded.
    if (isNew_ || writeBack_ != WriteBack::Live) return std::nullopt;
    return writeBack();
}

std::optional<WrittenLine> StatementEditorSession::writeBack() {
    const ProgramStore& shown = target();
    // The line may have been removed since the session opened; then nothing is written.
    if (index_ < 0 || static_cast<size_t>(index_) >= shown.count()) return std::nullopt;
    const size_t at = static_cast<size_t>(index_);
    // An unchanged line records no step.
    if (sameStatement(shown[at], statement_)) return std::nullopt;
    if (!document_.apply({store_, replaceLineChange(shown, at, statement_), {}, {}, group_})) return std::nullopt;
    // seen_ is updated so targetState counts this write as the session's own.
    seen_ = statement_;
    return WrittenLine{store_, index_, false};
}

size_t StatementEditorSession::insertPosition() const {
    const size_t count = target().count();
    const bool after = index_ >= 0 && static_cast<size_t>(index_) < count;
    // With 10 lines, index 3 gives 4, index -1 gives 10, and a stored position of 12 is clamped to
    // 10.
    return std::min(insertPosition_.value_or(after ? static_cast<size_t>(index_) + 1 : count), count);
}

std::optional<WrittenLine> StatementEditorSession::insertNew() {
    const ProgramStore& shown = target();
    const size_t position = insertPosition();
    if (!document_.apply({store_, insertLineChange(shown, position, statement_), {}, {}, group_})) return std::nullopt;
    return WrittenLine{store_, static_cast<int>(position), true};
}

std::optional<WrittenLine> StatementEditorSession::confirm() {
    // This encodes parameter 3 first, so the insert and the write on confirm both use the text as
    // typed; a Live session has already written here.
    std::optional<WrittenLine> written = applyEdit();
    if (isNew_) return insertNew();
    if (writeBack_ == WriteBack::OnConfirm) return writeBack();
    return written;
}

StatementEditorSession::Preview StatementEditorSession::preview() const {
    Preview preview;
    if (statement_.kind() == 0) return preview;
    const LangContext lang = context();
    // Encoded afresh: a parameter choice since the last write-back reads the text in another form.
    Statement shown = statement_;
    DroppedText dropped;
    const std::string text = editorParam3Text(param3Text_);
    if (shown.isAction)
        encodeActionParam(shown, text, lang, &dropped);
    else
        encodeConditionParam(shown, text, lang, &dropped);
    // An existing line is shown at its own index, and -1 is clamped to 0.
    const size_t position = isNew_ ? insertPosition() : static_cast<size_t>(std::max(index_, 0));
    preview.line = listingLineAt(target(), position, shown, lang).text;
    preview.form = describeParam3(shown, lang);
    preview.dropped = droppedNote(shown, dropped, lang);
    return preview;
}

StatementEditorSession::TargetState StatementEditorSession::targetState() const {
    if (isNew_) return TargetState::Unchanged;
    const ProgramStore& shown = target();
    if (index_ < 0 || static_cast<size_t>(index_) >= shown.count()) return TargetState::Gone;
    // During the session's own write the line already holds the statement being built.
    const Statement& stored = shown[static_cast<size_t>(index_)];
    // The line counts as unchanged when it matches either the line as last seen or the statement
    // being built.
    return sameStatement(stored, seen_) || sameStatement(stored, statement_) ? TargetState::Unchanged
                                                                               : TargetState::Changed;
}

std::optional<RemoteLearn> StatementEditorSession::remoteLearnRequest() const { return learnableRemoteCode(statement_); }

StatementEditorSession::Result StatementEditorSession::learnedCode(ByteView code) {
    // A learned code replaces the parameter 3 text whole.
    param3Text_ = learnedCodeText(code);
    return applied(Param3Part);
}

}  // namespace lumio
