// lumio list FILE [--store main|function N|thread N|all] [--edition classic]: the listing of a program or block file, as
// the editor's list shows it, one line per statement.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "apps/cli/commands.h"
#include "apps/cli/file_arguments.h"
#include "core/listing/listing.h"
#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"
#include "core/text/text_table.h"

namespace lumio::cli {
namespace {

// Which stores to list: one, or all of them.
struct StoreChoice {
    // When all is set, store is ignored. A default StoreChoice stands for the main store, which is
    // how "--store main" is recorded.
    bool all = false;
    StoreRef store;
};

// At most three digits are allowed, so stoi cannot overflow. The same 1..kFunctionCount range
// bounds thread numbers too.
std::optional<int> storeNumber(const std::string& text) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int number = std::stoi(text);
    if (number < 1 || number > kFunctionCount) return std::nullopt;
    return number;
}

// Writes listing lines to standard output as UTF-8, a batch of lines at a time: the statements are
// read from the image one by one, so no store is ever held whole.
class LineWriter {
public:
    // The destructor writes the last partial batch when the writer goes out of scope, at the end
    // of listProgram or listBlock.
    ~LineWriter() { flush(); }
    void add(std::string_view gbkLine) {
        appendUtf8(pending_, gbkLine);
        pending_ += '\n';
        // The size is checked after the line is appended, so a batch can pass 64 KiB by up to one
        // line.
        if (pending_.size() >= kBatchBytes) flush();
    }
    void flush() {
        std::fwrite(pending_.data(), 1, pending_.size(), stdout);
        pending_.clear();
    }

private:
    static constexpr size_t kBatchBytes = 64 * 1024;
    std::string pending_;
};

// Each call builds a fresh renderer and feeds it the store's statements in stored order.
void printLines(ByteView storeImage, const LangContext& context, LineWriter& writer) {
    ListingRenderer renderer(context);
    forEachStoredStatement(storeImage, [&](const Statement& statement) { writer.add(renderer.next(statement).text); });
}

// "== 主程序 ==", "== 函数3 ==" (or the user's name of the function), "== 线程2 ==".
void printHeading(const std::string& gbkName, LineWriter& writer) { writer.add("== " + gbkName + " =="); }

int listProgram(const std::string& path, const StoreChoice& choice, const EditionProfile& profile) {
    auto bytes = readProgramFile(path, profile.edition);
    if (!bytes) return reportFileFailure(path, bytes.error(), FileKind::Program);
    const ProgramImageItems items = findProgramImageItems(*bytes, profile.edition);
    const RenameTable names = loadedNames(items.namesText, profile.edition);
    const LangContext context{profile.edition, &names};
    LineWriter writer;
    // A single chosen store is listed without a heading, even when it is empty.
    if (!choice.all) {
        printLines(items.store(choice.store), context, writer);
        return 0;
    }
    // A store is listed when loading gives it statements.
    auto print = [&](StoreRef store) {
        const ByteView image = items.store(store);
        // Records are counted with a visitor that does nothing. A store with none gets neither
        // heading nor lines, so empty functions and threads are skipped.
        if (forEachStoreRecord(image, [](ByteView) {}) == 0) return;
        printHeading(store.displayName(&names), writer);
        printLines(image, context, writer);
    };
    print(StoreRef::main());
    for (int k = 1; k <= kFunctionCount; ++k) print(*StoreRef::function(k));
    // Threads are listed only for editions that have them. The classic edition lists main and its
    // functions.
    if (profile.hasThreads)
        for (int k = 1; k <= kThreadCount; ++k) print(*StoreRef::thread(k));
    return 0;
}

int listBlock(const std::string& path) {
    auto image = readBlockFile(path);
    if (!image) return reportFileFailure(path, image.error(), FileKind::Block);
    LineWriter writer;
    // A block file is rendered with a default LangContext, since it carries no names table.
    printLines(*image, {}, writer);
    return 0;
}

}  // namespace

int runList(const Arguments& given) {
    Arguments arguments = given;
    std::string editionError;
    const EditionProfile* profile = takeEditionOption(arguments, editionError);
    if (!profile) return usageError("list", editionError);
    std::string path;
    StoreChoice choice;
    bool storeGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--store") {
            if (i + 1 >= arguments.size()) return usageError("list", "--store needs main, function N, thread N or all");
            const std::string& which = arguments[++i];
            // storeGiven is set even for "--store main". The .hs5 check below lets that through
            // but refuses any other store.
            storeGiven = true;
            if (which == "main") {
                choice = {};
            } else if (which == "all") {
                choice.all = true;
            } else if (which == "function" || which == "thread") {
                if (i + 1 >= arguments.size()) return usageError("list", "--store " + which + " needs a number 1..100");
                const auto number = storeNumber(arguments[++i]);
                if (!number) return usageError("list", "--store " + which + " needs a number 1..100, not '" + arguments[i] + "'");
                // The edition is already known here, because --edition was taken out before this
                // loop, wherever it stood on the line.
                if (which == "thread" && !profile->hasThreads)
                    return usageError("list", "the classic edition has no threads");
                choice.store = *StoreRef::of(which == "function" ? StoreKind::Function : StoreKind::Thread, *number);
            } else {
                return usageError("list", "unknown store '" + which + "' (main, function N, thread N or all)");
            }
        } else if (startsWith(argument, "-") && argument.size() > 1) {
            return usageError("list", "unknown option '" + argument + "'");
        } else if (path.empty()) {
            path = argument;
        } else {
            return usageError("list", "list takes one FILE");
        }
    }
    if (path.empty()) return usageError("list", "list needs a FILE");
    // Readability is checked before the extension, so an unreadable path gives an argument error
    // whichever kind it is.
    if (const auto unreadable = unreadableReason(path)) return argumentError(*unreadable);
    // Only the .hs5 extension selects a block file; any other path is read as a program file.
    if (endsWith(path, ".hs5")) {
        if (storeGiven && (choice.all || !choice.store.isMain()))
            return usageError("list", "a .hs5 block file holds one statement list; --store applies to .zt5 files");
        return listBlock(path);
    }
    return listProgram(path, choice, *profile);
}

}  // namespace lumio::cli
