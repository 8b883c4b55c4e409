// What loading leaves out of a program (the classic edition's threads, a store too long to load) is
// told at once, whichever way the program came (a file, a board, a program text), and a save over that
// file or a write to that board asks first: nothing the user did not choose to lose is lost. The
// board's road through the link panel and the simulator is in tests/e2e/classic_window_e2e_test.cpp.
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "core/model/program_store.h"
#include "core/textform/program_text.h"
#include "core/text/bytes.h"
#include "support/programs.h"
#include "support/scripted_prompter.h"
#include "ui/app/main_window.h"

using namespace lumio;
using namespace lumio::testing;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

bool writeBytes(const QString& path, ByteView bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A sound program image whose function 3 is a store image of `length` bytes (numbered statements, then
// zeros), beside a main program of two statements.
Bytes imageWithFunction3Of(size_t length) {
    Bytes body = numberedStore(2).image();
    const Bytes records = numberedStore(1).image().substr(kStoreHeaderSize);
    Bytes function;
    while (function.size() + records.size() + kStoreHeaderSize <= length) function += records;
    function.resize(length - kStoreHeaderSize, '\0');
    appendU32BigEndian(body, static_cast<std::uint32_t>(length));
    appendU16BigEndian(body, 3);
    body += function;
    Bytes image(kImageHeaderSize, '\0');
    image += body;
    sealProgramImage(image);
    return image;
}

// A program image of the current edition with threads 3 (two statements) and 7 (one) and function 3.
Bytes imageWithThreads() {
    Program program;
    program.thread(3) = numberedStore(2, 30);
    program.thread(7) = numberedStore(1, 70);
    program.function(3) = numberedStore(1, 20);
    return buildProgramImage(program, Edition::Current);
}

}  // namespace

class DroppedContentTest : public QObject {
    Q_OBJECT

private:
    ScriptedPrompter prompter;
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    std::unique_ptr<CMy1Dlg> makeWindow(Edition edition) {
        auto window = std::make_unique<CMy1Dlg>(edition, nullptr, SettingsStore(path("zt_lumio.ini")));
        window->setPrompter(&prompter);
        return window;
    }

private slots:
    void init() { prompter.reset(); }
    void cleanup() {
        QCOMPARE(prompter.unexpected, 0);
        QCOMPARE(prompter.pending(), size_t{0});
    }

    // A store longer than a store takes loads empty while the rest of the file loads, as it always
    // did (the file is sound, and files may rely on the rest opening): the note names the store, and a
    // save over the file asks first; No leaves the file as it is.
    void aStoreTooLongToLoadIsNamedAndASaveOverItAsks() {
        const Bytes image = imageWithFunction3Of(250000);
        const QString file = path("long.zt5");
        QVERIFY(writeBytes(file, image));
        auto window = makeWindow(Edition::Current);
        QVERIFY(window->openDroppedFile(file));
        QVERIFY(prompter.prompts.isEmpty());
        Program expected;
        loadProgramImage(expected, image, Edition::Current);
        QCOMPARE(buildProgramImage(window->program()), buildProgramImage(expected));
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2}));
        QVERIFY(window->program().function(3).empty());
        QCOMPARE(window->statusBar()->currentMessage(),
                 u("此文件中 函数3（250000 字节）超过每段程序 200000 字节的上限，未能读入，现为空；保存将丢失它。"));

        const QString question = u("此文件中 函数3（250000 字节）超过每段程序 200000 字节的上限，未能读入。保存将覆盖此文件，"
                                   "这些内容将丢失。\n仍要覆盖吗？选“否”则文件保持原样。");
        prompter.no().file(QString());
        QVERIFY(!window->save());
        QCOMPARE(prompter.prompts.size(), 2);
        QCOMPARE(prompter.prompts[0].text, question);
        QCOMPARE(prompter.prompts[0].caption, u("警告"));
        QCOMPARE(prompter.prompts[1].kind, Prompt::SaveFile);
        QCOMPARE(readBytes(file), QByteArray(image.data(), static_cast<qsizetype>(image.size())));

        // Yes is the user's choice: the file is written without the long store, and asks no more.
        prompter.reset();
        prompter.yes();
        QVERIFY(window->save());
        QCOMPARE(readBytes(file).size(), qsizetype(buildProgramImage(expected).size()));
        prompter.reset();
        QVERIFY(window->save());
        QVERIFY(prompter.prompts.isEmpty());
        // A store of exactly the limit loads and says nothing.
        QVERIFY(writeBytes(path("limit.zt5"), imageWithFunction3Of(kMaxStoreImage)));
        QVERIFY(window->openDroppedFile(path("limit.zt5")));
        QVERIFY(!window->program().function(3).empty());
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
    }

    // The classic edition reads a board's program without its threads: the note says so at once, and
    // 写入全部 asks before the program goes back without them until the user chose; the question is
    // asked through the part the link panel asks (ProgramHost).
    void aBoardProgramReadWithoutItsThreadsAsksBeforeItGoesBack() {
        auto window = makeWindow(Edition::Classic);
        ProgramHost& host = *window;
        QVERIFY(host.replaceProgramImage(imageWithThreads()));
        QCOMPARE(numbersOf(window->program().function(3)), QList<int>{20});
        QCOMPARE(window->statusBar()->currentMessage(),
                 u("从目标板读取的程序含 2 个线程（共 3 条语句），本版编辑器不支持线程，已不显示；写入全部将丢失它们。"));
        // Saving it to a file asks nothing: that file never held the threads.
        prompter.file(path("read.zt5"));
        QVERIFY(window->save());
        QCOMPARE(prompter.prompts.size(), 1);

        const QString question = u("上次从目标板读取的程序含 2 个线程（共 3 条语句），本版编辑器不支持线程。写入将覆盖目标板的程序，"
                                   "这些线程将丢失。\n仍要写入吗？");
        prompter.reset();
        prompter.no();
        QVERIFY(!host.confirmWritingToBoard());
        QCOMPARE(prompter.prompts.size(), 1);
        QCOMPARE(prompter.prompts[0].kind, Prompt::YesNo);
        QCOMPARE(prompter.prompts[0].text, question);
        QCOMPARE(prompter.prompts[0].caption, u("警告"));
        // Opening another program, or importing a program text, changes nothing of what the board holds.
        QVERIFY(window->openDroppedFile(path("read.zt5")));
        Program plain;
        plain.main = numberedStore(3);
        const auto text = exportProgramText(buildProgramImage(plain, Edition::Classic), FileKind::Program, Edition::Classic);
        QVERIFY(text.has_value() && writeBytes(path("plain.txt"), *text));
        prompter.reset();
        prompter.file(path("plain.txt"));
        window->importProgramText();
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2, 3}));
        prompter.reset();
        prompter.yes();
        QVERIFY(host.confirmWritingToBoard());
        QCOMPARE(prompter.prompts.size(), 1);
        prompter.reset();
        QVERIFY(host.confirmWritingToBoard());
        QVERIFY(prompter.prompts.isEmpty());

        // A read that leaves nothing out, and the current edition, which keeps threads: nothing to say.
        QVERIFY(host.replaceProgramImage(buildProgramImage(plain, Edition::Classic)));
        QVERIFY(host.confirmWritingToBoard());
        auto current = makeWindow(Edition::Current);
        QVERIFY(static_cast<ProgramHost&>(*current).replaceProgramImage(imageWithThreads()));
        QVERIFY(current->statusBar()->currentMessage().isEmpty());
        QVERIFY(static_cast<ProgramHost&>(*current).confirmWritingToBoard());
        QVERIFY(prompter.prompts.isEmpty());
        markSaved(window->document());
        markSaved(current->document());
    }

    // A program text of a newer file, imported in the classic edition: the threads it names are told.
    void aProgramTextImportedWithoutItsThreadsIsTold() {
        const auto text = exportProgramText(imageWithThreads(), FileKind::Program, Edition::Current);
        QVERIFY(text.has_value());
        QVERIFY(writeBytes(path("newer.txt"), *text));
        auto window = makeWindow(Edition::Classic);
        prompter.file(path("newer.txt"));
        window->importProgramText();
        QCOMPARE(numbersOf(window->program().function(3)), QList<int>{20});
        QCOMPARE(window->statusBar()->currentMessage(),
                 u("导入的文本含 2 个线程（共 3 条语句），本版编辑器不支持线程，已不显示。"));
        // Nothing was read from a board: 写入全部 asks nothing more than it always does.
        QVERIFY(static_cast<ProgramHost&>(*window).confirmWritingToBoard());
        markSaved(window->document());
    }
};

QTEST_MAIN(DroppedContentTest)
#include "dropped_content_test.moc"
