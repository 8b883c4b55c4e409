#pragma once
// The statement editor's state and rules, without widgets: the statement being built, the lists it
// offers, the parameter-3 and comment texts, and what each choice does. The editor dialog only shows
// this state and passes the user's choices in.
//
// A session edits one fixed target: in edit mode the line it was opened on, in add mode the place the
// new statement goes. It changes the program only through the program document, and tells its caller
// which line of which store it wrote; the views that show the store keep their own selection, scroll
// and focus. Every write of one statement is applied under a group opened when the statement is
// loaded, so all changes made to it (each keystroke in 参数3 included) undo as one step.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/editing/program_document.h"
#include "core/lang/actions/action_table.h"
#include "core/lang/context.h"
#include "core/lang/param3_help.h"
#include "core/lang/remote_code.h"
#include "core/model/program.h"
#include "core/text/bytes.h"

namespace lumio {

// A line the editor wrote into its store: replaced where it stood, or inserted there.
struct WrittenLine {
    StoreRef store;
    int line = -1;
    bool inserted = false;
    friend bool operator==(const WrittenLine&, const WrittenLine&) = default;
};

class StatementEditorSession {
public:
    // The parts of the editor's controls an event changed, for the dialog to show again.
    enum Part : unsigned {
        ChoicePart = 1u << 0,    // condition/result choice and the OR check box
        KindsPart = 1u << 1,     // kind list and its selection
        Param1Part = 1u << 2,    // parameter-1 list and its selection
        Param2Part = 1u << 3,    // parameter-2 list and its selection
        ExamplesPart = 1u << 4,  // the 参数3 drop-down entries
        Param3Part = 1u << 5,    // the 参数3 text
        CommentPart = 1u << 6,   // the comment text
        AllParts = (1u << 7) - 1,
    };
    using Parts = unsigned;

    // When the statement goes into its store: at every change in edit mode (the modeless editor), or
    // only on confirm, as one edit step (the modal editor, where cancel leaves the program untouched).
    enum class WriteBack { Live, OnConfirm };

    // What a choice of the user changed: the parts to show again and, when the statement went into its
    // store, the line written.
    struct Result {
        Parts parts = 0;
        std::optional<WrittenLine> written;
    };

    // How the program stands at the line an edit-mode session edits, against what the session last read
    // there or wrote there itself.
    enum class TargetState {
        Unchanged,  // as the session left it (always so in add mode)
        Changed,    // something else changed the line: undo, redo, another command
        Gone,       // the store no longer has that line
    };

    explicit StatementEditorSession(ProgramDocument& document, WriteBack writeBack = WriteBack::Live);

    // Fills the editor for `store`. Edit mode: the statement at `index` (a blank statement when the index
    // lies outside the store), written back to that line. Add mode: a blank statement, inserted on
    // confirm after line `index` (appended when the index lies outside the store).
    void open(StoreRef store, int index, bool isNew);
    // Fills the editor with `statement`: the lists, the 参数3 text and the comment; a blank statement
    // in add mode. A new statement therefore starts as a condition with no kind chosen.
    void loadStatement(StoreRef store, int index, const Statement& statement, bool isNew);
    // Add mode with a fixed place: on confirm the new statement is inserted at `position` of `store`
    // (appended past its end).
    void openNewAt(StoreRef store, size_t position);

    // The user's choices.
    Result chooseAction(bool isAction);          // 条件/结果
    Result setOrChecked(bool checked);           // 与上条逻辑或
    Result chooseKind(int entry);                // 类型: entry of the offered list
    Result chooseParam1(int entry);              // 参数1
    Result chooseParam2(int entry);              // 参数2
    Result editParam3(const std::string& text);  // 参数3 typed or picked from the drop-down
    Result editComment(const std::string& text); // 备注 (no write-back of its own)

    // 确认: applies the 参数3 text; in add mode inserts the statement at its place, and where the
    // session writes back only on confirm, replaces the statement it was opened on. The line written,
    // if any.
    std::optional<WrittenLine> confirm();

    // The learn request when 参数3 gains the focus, if the statement is one that sends a remote code.
    std::optional<RemoteLearn> remoteLearnRequest() const;
    // A learned code arrived: 参数3 becomes "{XX XX ...}", applied as a text typed there is: written
    // back at once in edit mode where the session writes back live, else kept for 确认.
    Result learnedCode(ByteView code);

    // Trims, applies the full-width quote rule and encodes 参数3 into the statement; in edit mode,
    // writing back live, replaces the line the session edits. The line written, if any.
    std::optional<WrittenLine> applyEdit();

    // Whether the program still holds at the edited line what the session last saw or wrote there.
    TargetState targetState() const;

    // What the editor shows below 参数3 for the statement as the next write-back would store it: its
    // listing line at its place (user names applied), the form its parameter 3 takes with an example,
    // and what that form drops of the text typed.
    struct Preview {
        std::string line;  // GBK; empty while no kind is chosen
        Param3Help form;
        std::string dropped;  // GBK "忽略：..."; empty when nothing is dropped
    };
    Preview preview() const;

    // Editor state.
    const Statement& statement() const { return statement_; }
    StoreRef store() const { return store_; }
    int storeId() const { return store_.id(); }
    int index() const { return index_; }
    bool isNew() const { return isNew_; }
    bool orChecked() const { return orChecked_; }
    LangContext context() const { return document_.langContext(); }

    // What the controls show. Selections are list entries, -1 for none.
    const std::vector<OfferedEntry>& kinds() const { return kinds_; }
    const std::vector<OfferedEntry>& param1s() const { return param1s_; }
    const std::vector<OfferedEntry>& param2s() const { return param2s_; }
    const std::vector<std::string>& examples() const { return examples_; }
    int kindSelection() const { return kindSelection_; }
    int param1Selection() const { return param1Selection_; }
    int param2Selection() const { return param2Selection_; }
    const std::string& param3Text() const { return param3Text_; }
    const std::string& commentText() const { return commentText_; }

private:
    enum class FillFrom { Kinds, Param1 };
    Parts fillLists(FillFrom from);
    // Encodes the 参数3 text into the statement being built; nothing goes into the store.
    void encodeParam3();
    std::optional<WrittenLine> writeBack();
    // Where add mode inserts: the fixed place, else after the line opened on (appended outside the store).
    size_t insertPosition() const;
    std::optional<WrittenLine> insertNew();
    Result applied(Parts parts) { return {parts, applyEdit()}; }
    const ProgramStore& target() const { return document_.store(store_); }

    ProgramDocument& document_;
    const WriteBack writeBack_;

    Statement statement_;
    // Edit mode: what the session last read at its line or wrote there.
    Statement seen_;
    std::optional<size_t> insertPosition_;
    StoreRef store_;
    int index_ = -1;
    bool isNew_ = true;
    bool orChecked_ = false;
    std::uint64_t group_ = 0;

    std::vector<OfferedEntry> kinds_;
    std::vector<OfferedEntry> param1s_;
    std::vector<OfferedEntry> param2s_;
    std::vector<std::string> examples_;
    int kindSelection_ = -1;
    int param1Selection_ = -1;
    int param2Selection_ = -1;
    std::string param3Text_;
    std::string commentText_;
};

// The (code, name) pairs a statement editor list offers, in list order, for a condition or an action.
std::vector<OfferedEntry> offeredKinds(bool isAction, const LangContext& context);
std::vector<OfferedEntry> offeredParam1(bool isAction, int kind, const LangContext& context);
std::vector<OfferedEntry> offeredParam2(bool isAction, int kind, int p1, const LangContext& context);
// The 参数3 example entries of a statement, in order.
std::vector<std::string> param3Examples(const Statement& statement);

// The 参数3 text of a learned remote code: "{" + the bytes as "%02X" pairs separated by spaces + "}".
std::string learnedCodeText(ByteView code);

}  // namespace lumio
