/*
 * Turns a program, or a single statement block, into the texts a printout shows: file name, kind
 * text, byte size, and one headed listing per store with a colour for each line. printedProgram
 * always lists the main store first, then each function and then each thread store that exists in
 * the edition and is not empty, in number order, then the user's names. printedBlock lists the one
 * block under 语句块 with no names. Listing text and names come in GBK and are converted to QString
 * here.
 */
#include "ui/print/printed_program.h"

#include "core/listing/listing.h"
#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "link/qt_text.h"

namespace lumio {
namespace {

// Renders the listing once and fills two parallel vectors, so lines[i] and colours[i] belong to
// the same listing line; the reserves only avoid regrowth.
PrintedStore printedStore(const ProgramStore& store, StoreKind kind, const QString& heading,
                          const LangContext& context) {
    PrintedStore printed{kind, heading, {}, {}};
    const std::vector<ListingLine> lines = renderListing(store, context);
    printed.lines.reserve(static_cast<qsizetype>(lines.size()));
    printed.colours.reserve(lines.size());
    for (const ListingLine& line : lines) {
        printed.lines << fromGbk(line.text);
        printed.colours.push_back(line.colour);
    }
    return printed;
}

// "函数3" alone, or "函数3  加热" when the user named it.
QString storeHeading(StoreRef store, const RenameTable& names) {
    const std::string defaultName = store.defaultName();
    const std::string shown = store.displayName(&names);
    // A display name equal to the default one means the user gave none, so the default is not
    // printed twice.
    if (shown == defaultName) return fromGbk(defaultName);
    return fromGbk(defaultName) + QStringLiteral("  ") + fromGbk(shown);
}

}  // namespace

PrintedProgram printedProgram(const Program& program, Edition edition, const QString& fileName) {
    PrintedProgram printed;
    printed.fileName = fileName;
    printed.kindText = QString::fromUtf8("程序文件");
    printed.byteSize = programBodySize(program, edition);
    // Every store of the program is rendered against this edition and the program's own names
    // table.
    const LangContext context{edition, &program.names};
    printed.stores.push_back(printedStore(program.main, StoreKind::Main, storeHeading(StoreRef::main(), program.names), context));
    auto add = [&](std::optional<StoreRef> store) {
        // A store is skipped when its number has no StoreRef, when the edition lacks it, or when
        // it is empty, so it gets no section at all.
        if (!store || !store->existsIn(edition) || store->in(program).empty()) return;
        printed.stores.push_back(printedStore(store->in(program), store->kind(), storeHeading(*store, program.names), context));
    };
    for (int number = 1; number <= kFunctionCount; ++number) add(StoreRef::function(number));
    for (int number = 1; number <= kThreadCount; ++number) add(StoreRef::thread(number));
    // Entries with an empty default name are left out; each kept pair is stored user name first,
    // default name second.
    for (const RenameEntry& entry : program.names.entries)
        if (!entry.defaultName.empty()) printed.names.push_back({fromGbk(entry.userName), fromGbk(entry.defaultName)});
    return printed;
}

PrintedProgram printedBlock(const ProgramStore& store, const QString& fileName) {
    PrintedProgram printed;
    printed.fileName = fileName;
    printed.kindText = QString::fromUtf8("函数文件");
    // The size is that of the block file's bytes, and the block is rendered with a
    // default-constructed LangContext.
    printed.byteSize = static_cast<std::uint32_t>(blockFileBytes(store).size());
    printed.stores.push_back(printedStore(store, StoreKind::Main, QString::fromUtf8("语句块"), LangContext{}));
    return printed;
}

}  // namespace lumio
