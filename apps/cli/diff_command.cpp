// lumio diff A B [--json] [--edition classic]: the statements added, removed or changed per store, as
// listing lines with their positions, then the changes of the user names. Exit 0 when the programs are
// the same, 1 when they differ, 2 on errors. As a git difftool it also takes /dev/null for the side of
// an added or deleted file.
#include <cstdio>
#include <string>

#include "apps/cli/analysis_input.h"
#include "apps/cli/commands.h"
#include "core/analysis/cross_references.h"
#include "core/analysis/program_compare.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"
#include "core/text/json_writer.h"

namespace lumio::cli {
namespace {

// Pairs one program with the language context and listing built from it. Members initialise in
// declaration order, so `context` exists before `listing` is built from it. `context` points at
// `source.names`, so the Program must outlive the Side.
struct Side {
    const Program& program;
    LangContext context;
    ProgramListing listing;

    Side(const Program& source, Edition edition) : program(source), context{edition, &source.names}, listing(source, context) {}
    // Turns the signed 0-based row index of an aligned row into the listing's unsigned position.
    // Callers pass it only after checking that the index is not negative.
    std::string line(StoreRef store, std::int32_t index) { return toUtf8(listing.line({store, static_cast<std::uint32_t>(index)})); }
};

// Gives the word printed before each row and each name in the text output. `Same` and any other
// value fall through to the final return.
const char* changeWord(RowChange change) {
    switch (change) {
        case RowChange::Changed: return "修改";
        case RowChange::Removed: return "删除";
        case RowChange::Added: return "添加";
        case RowChange::Same: break;
    }
    return "相同";
}

// What differs in a changed statement whose listing lines read the same.
std::string sameTextNote(const Statement& left, const Statement& right) {
    // Called only for a Changed row whose two listing lines match. A colour difference is reported
    // first; otherwise the difference can only be in the stored bytes.
    if (left.colourCode != right.colourCode) return "  （列表文字相同，颜色不同）\n";
    return "  （列表文字相同，存储的字节不同）\n";
}

void printText(const ProgramComparison& comparison, Side& left, Side& right, const std::string& leftPath,
               const std::string& rightPath) {
    // Opens with a unified-diff style header naming the two paths exactly as given on the command
    // line.
    std::string out = "--- " + leftPath + "\n+++ " + rightPath + "\n";
    for (const StoreDifference& store : comparison.stores) {
        out += "== " + toUtf8(store.store.defaultName()) + " ==\n";
        for (const AlignedRow& row : store.rows) {
            out += changeWord(row.change);
            // Positions are 1-based and one side is left out when it has no row. For example, left
            // 4 and right -1 prints "A5" alone, for a removed statement.
            if (row.left >= 0) out += "  A" + std::to_string(row.left + 1);
            if (row.right >= 0) out += "  B" + std::to_string(row.right + 1);
            out += "\n";
            if (row.left >= 0) out += "  - " + left.line(store.store, row.left) + "\n";
            if (row.right >= 0) out += "  + " + right.line(store.store, row.right) + "\n";
            // Both lines are built again here. When they read the same, the note explains why the
            // row still counts as changed.
            if (row.change == RowChange::Changed && left.line(store.store, row.left) == right.line(store.store, row.right))
                out += sameTextNote(left.program.store(store.store)[static_cast<size_t>(row.left)],
                                    right.program.store(store.store)[static_cast<size_t>(row.right)]);
        }
    }
    // The names heading appears only when some user name differs.
    if (!comparison.names.empty()) out += "== 用户名称 ==\n";
    for (const NameDifference& name : comparison.names) {
        out += std::string(changeWord(name.change)) + "  " + toUtf8(name.defaultName) + "  ";
        // A changed name shows old → new. A removed name shows its left spelling, and any other
        // change shows the right one.
        if (name.change == RowChange::Changed)
            out += toUtf8(name.leftName) + " → " + toUtf8(name.rightName);
        else
            out += toUtf8(name.change == RowChange::Removed ? name.leftName : name.rightName);
        out += "\n";
    }
    // The whole report is built in one string and printed in a single call.
    printUtf8(out);
}

void printJson(const ProgramComparison& comparison, Side& left, Side& right) {
    JsonWriter json;
    // The JSON report is written even when the programs are the same, with "same" true and empty
    // arrays.
    json.beginObject().key("same").boolean(comparison.same()).key("statements").beginArray();
    for (const StoreDifference& store : comparison.stores) {
        for (const AlignedRow& row : store.rows) {
            json.beginObject().key("store").string(storeKey(store.store)).key("change").string(rowChangeId(row.change));
            // A missing side is written as null, not left out, so every statement object has the
            // same four index and text keys.
            if (row.left >= 0)
                json.key("aIndex").number(row.left + 1).key("aText").string(left.line(store.store, row.left));
            else
                json.key("aIndex").null().key("aText").null();
            if (row.right >= 0)
                json.key("bIndex").number(row.right + 1).key("bText").string(right.line(store.store, row.right));
            else
                json.key("bIndex").null().key("bText").null();
            json.endObject();
        }
    }
    json.endArray().key("names").beginArray();
    for (const NameDifference& name : comparison.names) {
        json.beginObject().key("change").string(rowChangeId(name.change)).key("operand").string(toUtf8(name.defaultName));
        // An added name has no left spelling and a removed one has no right spelling, so those get
        // null.
        if (name.change == RowChange::Added)
            json.key("a").null();
        else
            json.key("a").string(toUtf8(name.leftName));
        if (name.change == RowChange::Removed)
            json.key("b").null();
        else
            json.key("b").string(toUtf8(name.rightName));
        json.endObject();
    }
    json.endArray().endObject();
    printUtf8(json.text());
}

}  // namespace

int runDiff(const Arguments& given) {
    // Works on a copy because `takeEditionOption` takes the edition option out of the list it is
    // given.
    Arguments arguments = given;
    std::string editionError;
    const EditionProfile* profile = takeEditionOption(arguments, editionError);
    if (!profile) return usageError("diff", editionError);
    std::vector<std::string> paths;
    bool json = false;
    // Any argument longer than one character that starts with "-" is an unknown option. A lone "-"
    // is kept as a path.
    for (const std::string& argument : arguments) {
        if (argument == "--json")
            json = true;
        else if (startsWith(argument, "-") && argument.size() > 1)
            return usageError("diff", "unknown option '" + argument + "'");
        else
            paths.push_back(argument);
    }
    if (paths.size() != 2) return usageError("diff", "diff takes two FILEs");

    int exitCode = 0;
    // On failure `readAnalysedFile` leaves its exit code in `exitCode`, which is returned as it
    // is.
    auto leftFile = readAnalysedFile(paths[0], *profile, exitCode, true);
    if (!leftFile) return exitCode;
    auto rightFile = readAnalysedFile(paths[1], *profile, exitCode, true);
    if (!rightFile) return exitCode;
    const ProgramComparison comparison = comparePrograms(leftFile->program, rightFile->program, profile->edition);
    Side left(leftFile->program, profile->edition);
    Side right(rightFile->program, profile->edition);
    // In text mode identical programs print nothing and end with 0.
    if (json)
        printJson(comparison, left, right);
    else if (!comparison.same())
        printText(comparison, left, right, paths[0], paths[1]);
    // A failed flush, such as a closed pipe, returns 2 even when the programs differ.
    if (std::fflush(stdout) != 0) return 2;
    return comparison.same() ? 0 : 1;
}

}  // namespace lumio::cli
