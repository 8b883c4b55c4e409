// Every way a file reaches the editor (the open dialog, a drop on the window, the command line, the
// imports of block files, the function list's import) in both editions: a file the editor refuses is always named with the reason
// in a box, and the program and its path stay as they were.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/checks/crc16.h"
#include "core/model/program_files.h"
#include "core/text/bytes.h"
#include "support/programs.h"
#include "support/scripted_prompter.h"
#include "ui/app/action_registry.h"
#include "ui/app/application.h"
#include "ui/app/main_window.h"
#include "ui/dialogs/function_list_dialog.h"

using namespace lumio;
using namespace lumio::testing;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Encodes the Qt path with the local file-name encoding, so the save functions write the same file
// that QFileInfo later measures.
std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

// Returns true only when the file opened and every byte went out, so a short write fails the
// QVERIFY that wraps the call instead of leaving a truncated fixture behind.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A sound program of functions of long-commented statements, at least `size` bytes as a file.
Program programOfAtLeast(qint64 size) {
    // Each function copy holds 500 statements, and the 60-character comment on each statement
    // makes the file grow quickly.
    ProgramStore function = numberedStore(500);
    for (Statement& statement : function.statements) statement.comment = std::string(60, 'c');
    Program program;
    // Functions are filled from 1 upward until the body size plus 16 reaches `size`, or the
    // function count runs out. The caller checks the real file sizes afterwards instead of relying
    // on this estimate.
    for (int number = 1; number <= kFunctionCount && programBodySize(program) + 16 < size; ++number)
        program.function(number) = function;
    return program;
}

// How a file is handed to the window.
struct Road {
    const char* name;
    // Performs the hand-over after the window already holds "two.zt5". Every road shown here
    // ignores the prompter argument.
    std::function<void(CMy1Dlg&, ScriptedPrompter&, const QString&)> hand;
    bool dialog;  // an open dialog comes first
};

void drop(CMy1Dlg& window, const QString& file) {
    // The mime data lives on the stack for both events, which is enough because sendEvent delivers
    // them synchronously before returning.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    // The drop reaches the window that accepted the drag's entering.
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // Uses the same point, action and data as the entering event, so the drop lands where the drag
    // was accepted.
    QDropEvent event(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

}  // namespace

class FileRefusalTest : public QObject {
    Q_OBJECT

private:
    // Records every box the window raises and supplies scripted answers. It is shared by all cases
    // and reset before each hand-over, so counts cover only that hand-over.
    ScriptedPrompter prompter;
    // Holds every fixture file and the settings file. Everything is removed when the test object
    // is destroyed.
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    std::unique_ptr<CMy1Dlg> makeWindow(Edition edition) {
        // The settings file inside the temporary folder keeps these windows from reading or
        // writing one in the working directory.
        auto window = std::make_unique<CMy1Dlg>(edition, nullptr, SettingsStore(path("zt_lumio.ini")));
        // With the prompter attached, boxes are recorded rather than shown, so the run needs no
        // user.
        window->setPrompter(&prompter);
        return window;
    }

    // Hands `file` to a window of `edition` holding a program of two statements from "two.zt5" and
    // checks the one box, its words and caption, and that nothing changed.
    void expectRefused(Edition edition, const Road& road, const QString& file, const QString& message,
                       const QString& caption) {
        // Builds a label from the edition, road and file name, for example "classic drop
        // large.zt5". It prefixes each failure so the failing pass through the nested loops can be
        // identified.
        const QString what = QStringLiteral("%1 %2 %3")
                                 .arg(edition == Edition::Classic ? QStringLiteral("classic") : QStringLiteral("current"),
                                      QString::fromUtf8(road.name), QFileInfo(file).fileName());
        auto window = makeWindow(edition);
        const QString two = path("two.zt5");
        // Opening "two.zt5" first gives the window a current path and a program of statements 1
        // and 2. The refusal is then checked against these.
        QVERIFY2(window->openDroppedFile(two), qPrintable(what));
        prompter.reset();
        // On the dialog road, the scripted answer to the open dialog is the refused file itself.
        if (road.dialog) prompter.file(file);
        road.hand(*window, prompter, file);
        // On the dialog road the file dialog is recorded first, so the refusal box sits at index
        // 1; on the other roads it sits at index 0.
        const int box = road.dialog ? 1 : 0;
        QVERIFY2(prompter.prompts.size() == box + 1, qPrintable(what + QStringLiteral(": %1 boxes").arg(prompter.prompts.size())));
        QCOMPARE(prompter.prompts[box].kind, Prompt::Inform);
        QVERIFY2(prompter.prompts[box].text == message, qPrintable(what + QLatin1Char('\n') + prompter.prompts[box].text));
        QVERIFY2(prompter.prompts[box].caption == caption, qPrintable(what));
        // A refusal must leave the main program, the current path and the unmodified state exactly
        // as "two.zt5" left them.
        QVERIFY2(numbersOf(window->program().main) == (QList<int>{1, 2}), qPrintable(what));
        QVERIFY2(window->currentPath() == two, qPrintable(what));
        QVERIFY2(!window->isModified(), qPrintable(what));
        QCOMPARE(prompter.unexpected, 0);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        // Written once for every test in the class; it holds two statements, numbered 1 and 2.
        writeProgramFile(path("two.zt5"), 2);
    }

    void programFilesRefusedOnEveryRoad() {
        QVERIFY(saveProgramFile(programOfAtLeast(200000), fsPath(path("large.zt5")), Edition::Current).has_value());
        QVERIFY(saveProgramFile(programOfAtLeast(500000), fsPath(path("huge.zt5")), Edition::Current).has_value());
        const qint64 large = QFileInfo(path("large.zt5")).size();
        const qint64 huge = QFileInfo(path("huge.zt5")).size();
        // The large file must fall between the classic limit of 199999 bytes and the current limit
        // of 499999 bytes. That is why the cases list it only for the classic edition.
        QVERIFY(large > 199999 && large < 499999);
        QVERIFY(huge > 500000);
        // A three-byte file, which the expected message reports by its length alone.
        QVERIFY(writeBytes(path("tiny.zt5"), QByteArray("\x01\x02\x03", 3)));
        // Six bytes, more than the three of "tiny.zt5", so this file reaches the header check that
        // the expected message describes.
        QVERIFY(writeBytes(path("short_header.zt5"), QByteArray("\x00\x00\x00\x00\x00\x05", 6)));
        // The content is a valid program; only the upper-case extension differs, so the refusal
        // must come from the name alone.
        QFile::copy(path("two.zt5"), path("two.ZT5"));

        const Road roads[] = {
            {"open", [](CMy1Dlg& window, ScriptedPrompter&, const QString&) { window.actionRegistry().trigger(ActionId::Open); }, true},
            {"drop", [](CMy1Dlg& window, ScriptedPrompter&, const QString& file) { drop(window, file); }, false},
            {"command line",
             [](CMy1Dlg& window, ScriptedPrompter&, const QString& file) { QVERIFY(!openCommandLineFile(window, {file})); },
             false},
        };
        const struct {
            Edition edition;
            const char* file;
            QString message;
            QString caption;
        } cases[] = {
            {Edition::Classic, "large.zt5", u("程序文件过大：%1 字节，本版编辑器最多打开 199999 字节。").arg(large), u("错误")},
            {Edition::Classic, "huge.zt5", u("程序文件过大：%1 字节，本版编辑器最多打开 199999 字节。").arg(huge), u("错误")},
            {Edition::Current, "huge.zt5", u("程序文件过大：%1 字节，本版编辑器最多打开 499999 字节。").arg(huge), u("错误")},
            {Edition::Current, "tiny.zt5", u("程序文件无效：文件只有 3 字节。"), u("错误")},
            {Edition::Classic, "tiny.zt5", u("程序文件无效：文件只有 3 字节。"), u("错误")},
            {Edition::Current, "short_header.zt5", u("程序文件无效：文件头记录的长度为 5 字节，至少应为 16 字节。"), u("错误")},
            {Edition::Classic, "short_header.zt5", u("程序文件无效：文件头记录的长度为 5 字节，至少应为 16 字节。"), u("错误")},
            {Edition::Current, "two.ZT5", u("文件类型出错！！！"), u("提示")},
            {Edition::Classic, "two.ZT5", u("文件类型出错！！！"), u("提示")},
        };
        // Nine cases over three roads gives 27 refusals, each in a fresh window.
        for (const auto& c : cases)
            for (const Road& road : roads) expectRefused(c.edition, road, path(c.file), c.message, c.caption);
    }

    void blockFilesRefusedOnEveryImport() {
        QVERIFY(saveBlockFile(ProgramStore(), fsPath(path("empty.hs5"))).has_value());
        QVERIFY(writeBytes(path("short.hs5"), QByteArray("\x8B\xFC\x00\x00", 4)));
        Bytes oversized;
        appendU16LowFirst(oversized, 0);
        // The expected message quotes this written value, 200001, rather than the 200003-byte file
        // size. That value is one above the 200000 limit in the message.
        appendU32BigEndian(oversized, 200001);
        oversized.resize(200003, '\0');
        QVERIFY(writeBytes(path("oversized.hs5"), QByteArray(oversized.data(), static_cast<qsizetype>(oversized.size()))));
        // Two bytes under an upper-case extension; the expected refusal is about the extension.
        QVERIFY(writeBytes(path("block.HS5"), QByteArray("\x8B\xFC", 2)));

        // Returns a road that only fires the given action; the scripted file answers the import
        // dialog it opens.
        const auto import = [](ActionId id) {
            return [id](CMy1Dlg& window, ScriptedPrompter&, const QString&) { window.actionRegistry().trigger(id); };
        };
        // The function list's 导入 loads a block file into the function it shows.
        const auto functionListImport = [](CMy1Dlg& window, ScriptedPrompter&, const QString&) {
            window.actionRegistry().trigger(ActionId::FunctionList);
            auto* list = window.findChild<Chanshu_dlg*>(QStringLiteral("functionList"));
            QVERIFY(list);
            qobject_cast<QPushButton*>(list->control(ListControl::ImportButton))->click();
            // No function holds statements, so the list shows function 1; the refused import must
            // leave it empty.
            QVERIFY(window.program().function(1).empty());
        };
        const struct {
            Edition edition;
            Road road;
            bool appendsExtension;  // a name without ".hs5" gets it, so no extension is refused
        } roads[] = {
            {Edition::Current, {"导入", import(ActionId::Import), true}, false},
            {Edition::Current, {"导入函数文件", import(ActionId::ContextImport), true}, false},
            {Edition::Classic, {"导入到选择处", import(ActionId::ImportAtSelection), true}, false},
            {Edition::Classic, {"导入到文件末尾", import(ActionId::ImportAtEnd), true}, false},
            {Edition::Current, {"函数列表 导入", functionListImport, true}, true},
            {Edition::Classic, {"函数列表 导入", functionListImport, true}, true},
        };
        const struct {
            const char* file;
            QString message;
            QString caption;
        } cases[] = {
            {"empty.hs5", u("函数文件中没有语句，没有可导入的内容。"), u("错误")},
            {"short.hs5", u("函数文件无效：文件只有 4 字节。"), u("错误")},
            {"oversized.hs5", u("函数文件过大：200001 字节，本版编辑器最多打开 200000 字节。"), u("错误")},
            {"block.HS5", u("文件扩展名出错"), u("提示：")},
        };
        for (const auto& road : roads)
            for (const auto& c : cases)
                if (!road.appendsExtension || QString::fromLatin1(c.file).endsWith(QStringLiteral(".hs5")))
                    expectRefused(road.edition, road.road, path(c.file), c.message, c.caption);
    }

    // A file that opens is no refusal: the command line opens it as a drop does.
    void commandLineOpensAProgram() {
        auto window = makeWindow(Edition::Classic);
        prompter.reset();
        QVERIFY(openCommandLineFile(*window, {path("two.zt5")}));
        // An empty argument list opens nothing and reports false, without disturbing the program
        // just opened.
        QVERIFY(!openCommandLineFile(*window, {}));
        QCOMPARE(numbersOf(window->program().main), (QList<int>{1, 2}));
        QVERIFY(prompter.prompts.isEmpty());
    }
};

QTEST_MAIN(FileRefusalTest)
#include "file_refusal_test.moc"
