/*
 * Helpers that build programs for the UI tests. Each numbered statement carries its number in
 * param1, so a test can read the order of a store back as a list of ints; block markers read back
 * as -1 and -2. The helpers also write such a program to a file, or swap a document's store or
 * variable names by rebuilding its program and reopening it under the same path.
 */
#include "programs.h"

#include <QFile>

#include "core/lang/operands/naming.h"
#include "core/model/program_files.h"

namespace lumio::testing {

Statement numberedStatement(int number) {
    Statement statement;
    // Every number divisible by three becomes an action: 3 and 6 set isAction, 4 and 5 do not.
    statement.isAction = number % 3 == 0 ? 1 : 0;
    statement.setKind(1);
    // The number is cut to one byte, so 257 reads back as 1.
    statement.setParam1(static_cast<std::uint8_t>(number));
    return statement;
}

ProgramStore numberedStore(int count, int first) {
    ProgramStore store;
    for (int i = 0; i < count; ++i) store.statements.push_back(numberedStatement(first + i));
    // Depths are recomputed once after all statements are pushed.
    store.recomputeDepths();
    return store;
}

QList<int> numbersOf(const ProgramStore& store) {
    QList<int> numbers;
    for (const Statement& statement : store.statements)
        numbers << (statement.isBlockBegin() ? -1 : statement.isBlockEnd() ? -2 : statement.param1());
    return numbers;
}

QString writeProgramFile(const QString& path, int count) {
    Program program;
    program.main = numberedStore(count);
    auto written = saveProgramFile(program, QFile::encodeName(path).toStdString());
    // An empty QString means the save failed; otherwise the path the file was written to is
    // returned.
    return written ? QFile::decodeName(QByteArray::fromStdString(written->string())) : QString();
}

namespace {

// The program becomes the document's as if its file had been opened so: what that file's opening left
// out stays told.
void reopenAs(ProgramDocument& document, Program program) {
    // The dropped record for the current path is carried over; when there is none, an empty
    // DroppedOnLoad is passed.
    const DroppedOnLoad* dropped = document.droppedBySaving(document.path());
    document.replace(std::move(program), document.path(), dropped ? *dropped : DroppedOnLoad{});
}

}  // namespace

void setStore(ProgramDocument& document, StoreRef store, ProgramStore statements) {
    // The change is made on a copy of the program, then installed through reopenAs.
    Program program = document.program();
    statements.recomputeDepths();
    program.store(store).statements = std::move(statements.statements);
    reopenAs(document, std::move(program));
}

std::string renameInDocument(ProgramDocument& document, const std::string& defaultName, const std::string& userName) {
    Program program = document.program();
    // The document is reopened even when the returned message reports a problem.
    std::string message = renameVariable(program.names, defaultName, userName, document.edition());
    reopenAs(document, std::move(program));
    return message;
}

void markSaved(ProgramDocument& document) { document.markSaved(document.path()); }

}  // namespace lumio::testing
