// lumio lint FILE [--json] [--edition classic]: the program checks, one finding a line (severity, store,
// position, rule, message); exit 1 when any finding is an error.
#include <cstdio>
#include <string>

#include "apps/cli/analysis_input.h"
#include "apps/cli/commands.h"
#include "core/analysis/program_checks.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"
#include "core/text/json_writer.h"

namespace lumio::cli {
namespace {

// Fields are separated by two spaces. A finding with no place shows "-" for both store and
// position. The position is index + 1, so a store's first statement is 1.
void printText(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& finding : findings) {
        const std::string store = finding.place ? toUtf8(finding.place->store.defaultName()) : "-";
        const std::string position = finding.place ? std::to_string(finding.place->index + 1) : "-";
        out += toUtf8(severityWord(finding.severity)) + "  " + store + "  " + position + "  " + finding.rule + "  " +
               toUtf8(finding.message) + "\n";
    }
    printUtf8(out);
}

// A finding with no place gets JSON null for store and index rather than leaving those keys out,
// so every object has the same keys.
void printJson(const std::vector<Finding>& findings) {
    JsonWriter json;
    json.beginArray();
    for (const Finding& finding : findings) {
        json.beginObject().key("rule").string(finding.rule).key("severity").string(severityId(finding.severity));
        if (finding.place)
            json.key("store").string(storeKey(finding.place->store)).key("index").number(finding.place->index + 1);
        else
            json.key("store").null().key("index").null();
        json.key("message").string(toUtf8(finding.message)).endObject();
    }
    json.endArray();
    printUtf8(json.text());
}

}  // namespace

// The edition option is taken out first, so the loop below sees only --json, unknown options and
// the file. A lone "-" counts as a path, not an option.
int runLint(const Arguments& given) {
    Arguments arguments = given;
    std::string editionError;
    const EditionProfile* profile = takeEditionOption(arguments, editionError);
    if (!profile) return usageError("lint", editionError);
    std::string path;
    bool json = false;
    for (const std::string& argument : arguments) {
        if (argument == "--json") {
            json = true;
        } else if (startsWith(argument, "-") && argument.size() > 1) {
            return usageError("lint", "unknown option '" + argument + "'");
        } else if (path.empty()) {
            path = argument;
        } else {
            return usageError("lint", "lint takes one FILE");
        }
    }
    if (path.empty()) return usageError("lint", "lint needs a FILE");

    int exitCode = 0;
    auto file = readAnalysedFile(path, *profile, exitCode);
    // readAnalysedFile has already reported the problem and chosen the exit code.
    if (!file) return exitCode;
    const LangContext context{profile->edition, &file->program.names};
    // A block file carries no functions, threads or names: only the rules it decides alone apply.
    const CheckScope scope = file->kind == FileKind::Block ? CheckScope::StatementList : CheckScope::Program;
    const std::vector<Finding> findings = checkProgram(file->program, context, scope);
    if (json)
        printJson(findings);
    else
        printText(findings);
    // A failed flush of standard output gives exit 2 before the findings decide. Only
    // error-severity findings give 1; warnings alone give 0.
    if (std::fflush(stdout) != 0) return 2;
    return countFindings(findings, Severity::Error) > 0 ? 1 : 0;
}

}  // namespace lumio::cli
