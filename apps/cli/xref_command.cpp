// lumio xref FILE [NAME...] [--json] [--edition classic]: every place each operand of a program is used,
// with its role and the listing line. NAME is a user name or a default name (输出3, 温度, 线程2);
// without NAME, every operand the program uses, by kind and number.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "apps/cli/analysis_input.h"
#include "apps/cli/commands.h"
#include "core/analysis/cross_references.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"
#include "core/text/json_writer.h"

namespace lumio::cli {
namespace {

// The first argument that is not an option becomes the file; every later one is a name to look up.
struct XrefOptions {
    std::string path;
    std::vector<std::string> names;  // UTF-8, as given
    bool json = false;
};

// The operand and, for a user name, "(温度)" after it, as the heading of its uses.
std::string heading(const Operand& operand, const LangContext& context) {
    // The default name always heads the line; a user name, when the program has one for this
    // operand, follows it in parentheses, and both are converted to UTF-8 for printing.
    std::string text = toUtf8(operandDefaultName(operand, context.edition));
    const std::string userName = operandUserName(operand, context);
    if (!userName.empty()) text += " (" + toUtf8(userName) + ")";
    return text;
}

void printText(ProgramListing& listing, const std::vector<Operand>& operands, const CrossReferences& references,
               const LangContext& context) {
    std::string out;
    for (const Operand& operand : operands) {
        out += heading(operand, context) + "\n";
        const auto uses = references.usesOf(operand);
        // An operand named on the command line may have no uses; it still gets its heading,
        // followed by a marker line.
        if (uses.empty()) out += "  (没有引用)\n";
        // Each use line gives the store's default name, the 1-based statement index, the role word
        // and the statement's listing text.
        for (const UseSite& use : uses)
            out += "  " + toUtf8(use.place.store.defaultName()) + "  " + std::to_string(use.place.index + 1) + "  " +
                   toUtf8(roleWord(use.role)) + "  " + toUtf8(listing.line(use.place)) + "\n";
    }
    printUtf8(out);
}

void printJson(ProgramListing& listing, const std::vector<Operand>& operands, const CrossReferences& references,
               const LangContext& context) {
    JsonWriter json;
    json.beginArray();
    for (const Operand& operand : operands) {
        const std::string defaultName = toUtf8(operandDefaultName(operand, context.edition));
        const std::string userName = toUtf8(operandUserName(operand, context));
        // One flat object per use, with the operand repeated in each; an operand without uses
        // produces no object, unlike in the text output.
        for (const UseSite& use : references.usesOf(operand)) {
            json.beginObject()
                .key("operand").string(defaultName)
                .key("name").string(userName)
                .key("store").string(storeKey(use.place.store))
                .key("index").number(use.place.index + 1)
                .key("role").string(roleId(use.role))
                .key("text").string(toUtf8(listing.line(use.place)))
                .endObject();
        }
    }
    json.endArray();
    printUtf8(json.text());
}

}  // namespace

int runXref(const Arguments& given) {
    // takeEditionOption works on this copy, so the caller's arguments stay as they were.
    Arguments arguments = given;
    std::string editionError;
    const EditionProfile* profile = takeEditionOption(arguments, editionError);
    if (!profile) return usageError("xref", editionError);
    XrefOptions options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // After "--", every argument, even one starting with '-', is taken as the file or a name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--json") {
            options.json = true;
        } else if (!optionsEnded && startsWith(argument, "-") && argument.size() > 1) {
            return usageError("xref", "unknown option '" + argument + "'");
        } else if (options.path.empty()) {
            options.path = argument;
        } else {
            options.names.push_back(argument);
        }
    }
    if (options.path.empty()) return usageError("xref", "xref needs a FILE");

    int exitCode = 0;
    auto file = readAnalysedFile(options.path, *profile, exitCode);
    // On failure, the exit code left in exitCode by readAnalysedFile is returned as it is.
    if (!file) return exitCode;
    const Program& program = file->program;
    const LangContext context{profile->edition, &program.names};
    const CrossReferences references = crossReferences(program, profile->edition);

    std::vector<Operand> operands;
    // Without names, every operand in the cross-references is listed, in the order operands()
    // gives.
    if (options.names.empty()) operands = references.operands();
    for (const std::string& name : options.names) {
        const GbkConversion gbk = convertToGbk(name);
        // A name holding a character GBK cannot represent (firstReplaced is non-empty) is treated
        // as unknown without any lookup.
        const auto operand = gbk.firstReplaced.empty() ? operandNamed(gbk.text, context) : std::nullopt;
        if (!operand) {
            std::fprintf(stderr, "lumio: %s: '%s' is neither a user name of this program nor the name of an operand\n",
                         options.path.c_str(), name.c_str());
            // An unknown name sets exit code 1, but the remaining names are still looked up and
            // printed.
            exitCode = 1;
            continue;
        }
        operands.push_back(*operand);
    }
    // Built once and shared by every use line of every operand.
    ProgramListing listing(program, context);
    if (options.json)
        printJson(listing, operands, references, context);
    else
        printText(listing, operands, references, context);
    // A failed flush of standard output, such as a write error on a closed pipe, turns the result
    // into 2 and overrides the 1 set for unknown names.
    return std::fflush(stdout) == 0 ? exitCode : 2;
}

}  // namespace lumio::cli
