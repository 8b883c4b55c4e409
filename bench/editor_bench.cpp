// The main window with a main program of 10,000 statements: opening the file up to the first paint of
// the window, and one edit (paste of a statement) up to the repaint of the list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/model/program_files.h"
#include "core/text/gbk.h"
#include "tests/support/statements.h"
#include "ui/app/main_window.h"
#include "ui/app/statement_list.h"

namespace {

using namespace lumio;

// Both benchmarks check against this count: tenThousand trims the store to it, and
// BM_OpenAndFirstPaint fails the run when the opened list shows a different number of rows.
constexpr int kStatementCount = 10000;

// The first call creates the one QApplication that both benchmarks share, and later calls return
// it. argc and argv are static because QApplication keeps using them for as long as it lives.
QApplication& application() {
    // This must run before the QApplication is built, because the platform is chosen at
    // construction. It lets the benchmark run without a display, unless the caller already set a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

Statement statement(bool isAction, int kind, int param1, int param2) {
    return testing::rawStatement(isAction, kind, param1, param2);
}

// Rules of two conditions and two actions, a block around every tenth rule, a comment on every
// seventh statement.
ProgramStore tenThousand() {
    ProgramStore store;
    // The loop ends on the store's size, not on i. Each round adds four statements, and every
    // tenth round adds six, counting the block begin and end. The last round can overshoot by a
    // few statements, and the resize below drops the surplus at the end.
    for (int i = 0; store.count() < kStatementCount; ++i) {
        if (i % 10 == 0) store.statements.push_back(statement(true, kBlockActionKind, kBlockBeginParam, 0));
        // Parameter 1 cycles through 1..200 as i grows, so conditions differ across rules.
        store.statements.push_back(statement(false, 1, 1 + i % 200, 2));
        store.statements.push_back(statement(false, 4, 1 + i % 200, 2));
        store.statements.push_back(statement(true, 1, 1, 5));
        store.statements.push_back(statement(true, 1, 1, 6));
        if (i % 10 == 0) store.statements.push_back(statement(true, kBlockActionKind, kBlockEndParam, 0));
    }
    store.statements.resize(kStatementCount);
    for (size_t i = 0; i < store.count(); i += 7) store.statements[i].comment = toGbk("检查泵的压力");
    // Depths are recomputed only after the pushes and the trim, so they follow the final sequence
    // of block begins and ends.
    store.recomputeDepths();
    return store;
}

// The program is built and saved only once, on the first call. The folder is static so the file
// stays on disk for every later call, and qFatal stops the process if the save fails.
const QString& programPath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        Program program;
        program.main = tenThousand();
        const QString file = folder.filePath(QStringLiteral("ten_thousand.zt5"));
        if (!saveProgramFile(program, QFile::encodeName(file).toStdString())) qFatal("cannot write %s", qPrintable(file));
        return file;
    }();
    return path;
}

// Only opening the file and grabbing the window are timed. Creating and showing the window, the
// row check and destroying the window are all paused.
void BM_OpenAndFirstPaint(benchmark::State& state) {
    application();
    const QString path = programPath();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<CMy1Dlg>(Edition::Current, nullptr, SettingsStore(QDir::temp().filePath("none.ini")));
        window->resize(1280, 760);
        window->show();
        // Pending show and resize events are handled here, so the timed grab paints the opened
        // program rather than the window's first appearance.
        QApplication::processEvents();
        state.ResumeTiming();
        window->openDroppedFile(path);
        // grab forces a paint into a pixmap. Its cacheKey goes to DoNotOptimize so the result is
        // not discarded.
        const QPixmap painted = window->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        if (window->mainList()->count() != kStatementCount) state.SkipWithError("program not opened");
        window.reset();
        state.ResumeTiming();
    }
}
// The run is fixed at ten iterations, because each one builds a whole window and opens the
// 10,000-statement file.
BENCHMARK(BM_OpenAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EditAndRefresh(benchmark::State& state) {
    application();
    CMy1Dlg window(Edition::Current, nullptr, SettingsStore(QDir::temp().filePath("none.ini")));
    window.resize(1280, 760);
    window.show();
    window.openDroppedFile(programPath());
    window.clipboard().statements.push_back(statement(true, 1, 1, 5));
    Clist_command* list = window.mainList();
    // Scrolling to 4990 keeps row 5000, where the paste lands, inside the viewport that is
    // repainted.
    list->setTopLine(4990);
    for (auto _ : state) {
        list->selectOnly(5000);
        window.paste();
        // repaint paints at once, where update would only schedule a paint, so the paint falls
        // inside the timed part.
        list->viewport()->repaint();
        state.PauseTiming();
        // The untimed undo removes the pasted statement, so every iteration starts from the same
        // 10,000 statements.
        window.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditAndRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
