// Program analysis of the densest program (a 499,999-byte image of 7-byte records: about 71,000
// statements) and of the largest main program alone (28,000 statements), to show that each step grows
// linearly with the program: operand roles of every statement, cross-references, program checks, and
// compare (a program against an identical copy, against a copy with scattered edits, and against an
// unrelated program, where the bounded search gives way to anchors). A program whose statements all
// carry expressions (about 25,000 statements in 499,999 bytes) shows the cost of decoding parameters.
// The goal is under 50 ms each for the densest program.
#include <benchmark/benchmark.h>

#include "bench/bench_programs.h"
#include "core/analysis/cross_references.h"
#include "core/analysis/program_checks.h"
#include "core/analysis/program_compare.h"
#include "core/lang/actions/action_text.h"
#include "core/lang/conditions/condition_param.h"

namespace {

using namespace lumio;

enum class Size { LargestMain, Densest, WithExpressions };

// Rules of conditions and actions that name operands in parameter 3, as many as a 499,999-byte image
// holds (each store at most 200,000 bytes; the main program and functions 1 and 2 are filled).
Program programWithExpressions() {
    const LangContext context;
    Program program;
    auto make = [&](bool isAction, int kind, int p1, int p2, const std::string& param3) {
        Statement statement = bench::statement(isAction, kind, p1, p2);
        if (isAction)
            encodeActionParam(statement, toGbk(param3), context);
        else
            encodeConditionParam(statement, toGbk(param3), context);
        return statement;
    };
    const std::uint32_t limit = bench::kLargestImage - kImageHeaderSize;
    for (int store = 0, i = 0; store <= kFunctionCount; ++store) {
        ProgramStore& statements = store == 0 ? program.main : program.function(store);
        while (true) {
            const int k = i++ % 100;
            const Statement rule[] = {
                make(false, 6, 1 + k, 2, "全局整数" + std::to_string((k + 1) % 100)),
                make(true, 5, 1 + k, 1, "全局整数" + std::to_string(k) + "+整数" + std::to_string(k % 10) + "*3"),
                make(true, 1, 1, 1, std::to_string(1 + k)),
                make(true, 12, 1, 1, "整数" + std::to_string(k % 10) + "=数组1[整数2]+函数" + std::to_string(1 + k % 2) + "(1)"),
            };
            std::uint32_t ruleBytes = 0;
            for (const Statement& statement : rule) ruleBytes += static_cast<std::uint32_t>(recordLength(statement));
            if (programBodySize(program) + ruleBytes + kStoreHeaderSize > limit ||
                statements.imageSize() + ruleBytes + kStoreHeaderSize > kMaxStoreImage)
                break;
            statements.statements.insert(statements.statements.end(), std::begin(rule), std::end(rule));
        }
        statements.recomputeDepths();
    }
    return program;
}

const Program& program(Size size) {
    static const Program largestMain = [] {
        Program program;
        program.main = bench::largestMain();
        return program;
    }();
    static const Program densest = bench::densestProgram();
    static const Program withExpressions = programWithExpressions();
    switch (size) {
        case Size::LargestMain: return largestMain;
        case Size::Densest: return densest;
        case Size::WithExpressions: return withExpressions;
    }
    return densest;
}

size_t statementCount(const Program& program) {
    size_t count = 0;
    for (const StoreRef store : programStores(Edition::Current)) count += program.store(store).count();
    return count;
}

// The program's size, and the time per statement (equal for both sizes when the time grows linearly).
void describe(benchmark::State& state, const Program& program) {
    const double statements = static_cast<double>(statementCount(program));
    state.counters["statements"] = statements;
    state.counters["perStatement"] =
        benchmark::Counter(statements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["imageBytes"] = static_cast<double>(programBodySize(program) + kImageHeaderSize);
}

void Roles(benchmark::State& state) {
    const Program& subject = program(static_cast<Size>(state.range(0)));
    StatementRoles roles;
    for (auto _ : state) {
        size_t uses = 0;
        for (const StoreRef store : programStores(Edition::Current))
            for (const Statement& statement : subject.store(store).statements) {
                collectOperandRoles(statement, Edition::Current, roles);
                uses += roles.uses.size();
            }
        benchmark::DoNotOptimize(uses);
    }
    describe(state, subject);
}

void CrossReferencesOfProgram(benchmark::State& state) {
    const Program& subject = program(static_cast<Size>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(crossReferences(subject));
    describe(state, subject);
    state.counters["uses"] = static_cast<double>(crossReferences(subject).sites().size());
}

void Checks(benchmark::State& state) {
    const Program& subject = program(static_cast<Size>(state.range(0)));
    const LangContext context{Edition::Current, &subject.names};
    for (auto _ : state) benchmark::DoNotOptimize(checkProgram(subject, context));
    describe(state, subject);
    state.counters["findings"] = static_cast<double>(checkProgram(subject, context).size());
}

// The program with every 70th statement of each store changed and one added per 1,000.
Program edited(const Program& original) {
    Program copy = original;
    for (const StoreRef store : programStores(Edition::Current)) {
        std::vector<Statement>& statements = copy.store(store).statements;
        for (size_t i = 35; i < statements.size(); i += 70) statements[i].colourCode = 4;
        for (size_t i = statements.size() / 1000 * 1000; i >= 1000; i -= 1000)
            statements.insert(statements.begin() + static_cast<std::ptrdiff_t>(i), bench::statement(true, 1, 1, 7));
        copy.store(store).recomputeDepths();
    }
    return copy;
}

// The same stores filled with statements of other kinds: next to nothing in common.
Program unrelated(const Program& original) {
    Program copy = original;
    int i = 0;
    for (const StoreRef store : programStores(Edition::Current))
        for (Statement& statement : copy.store(store).statements)
            statement = bench::statement(i % 3 != 0, 2 + i % 5, 1 + (i * 7) % 100, 1 + i % 4), ++i;
    return copy;
}

enum class Other { Identical, Edited, Unrelated };

void Compare(benchmark::State& state) {
    const Program& subject = program(static_cast<Size>(state.range(0)));
    const Other kind = static_cast<Other>(state.range(1));
    const Program other = kind == Other::Identical ? subject : kind == Other::Edited ? edited(subject) : unrelated(subject);
    for (auto _ : state) benchmark::DoNotOptimize(comparePrograms(subject, other));
    describe(state, subject);
    size_t rows = 0;
    for (const StoreDifference& store : comparePrograms(subject, other).stores) rows += store.rows.size();
    state.counters["differingRows"] = static_cast<double>(rows);
}

constexpr int kLargestMain = static_cast<int>(Size::LargestMain);
constexpr int kDensest = static_cast<int>(Size::Densest);
constexpr int kWithExpressions = static_cast<int>(Size::WithExpressions);

BENCHMARK(Roles)->Arg(kLargestMain)->Arg(kDensest)->Arg(kWithExpressions)->Unit(benchmark::kMillisecond);
BENCHMARK(CrossReferencesOfProgram)->Arg(kLargestMain)->Arg(kDensest)->Arg(kWithExpressions)->Unit(benchmark::kMillisecond);
BENCHMARK(Checks)->Arg(kLargestMain)->Arg(kDensest)->Arg(kWithExpressions)->Unit(benchmark::kMillisecond);
BENCHMARK(Compare)
    ->ArgsProduct({{kLargestMain, kDensest, kWithExpressions},
                   {static_cast<int>(Other::Identical), static_cast<int>(Other::Edited), static_cast<int>(Other::Unrelated)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
