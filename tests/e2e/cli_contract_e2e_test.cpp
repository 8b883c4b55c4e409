// The exit-code contract of every lumio command, one table: a usage error, an argument that cannot be
// read, an output that cannot be written (found before any board is touched), a file the editor would
// refuse, a board or link failure (a closed local port: nothing to wait for), and success against the
// simulator. Exit code 1 comes with exactly one line on standard error saying why; 2 starts with one.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "tests/e2e/file_bytes.h"
#include "tests/e2e/program_images.h"
#include "tests/e2e/sim_process.h"

using namespace lumio;
using namespace lumio::test;

namespace {

// Folder of the test data files, taken from the LUMIO_TEST_DATA macro; the {data} placeholder
// expands to it.
const QString kData = QStringLiteral(LUMIO_TEST_DATA);

// A port of 127.0.0.1 where nobody listens: a simulator's, once it has ended.
std::uint16_t closedPort() {
    // The simulator ends when sim goes out of scope on return, leaving a port where a connection
    // fails at once; if the simulator cannot start, port 1 is used instead.
    SimProcess sim;
    return sim.start() ? sim.tcpPort() : 1;
}

}  // namespace

// Runs the lumio command-line program as a child process, once for each row of contract_data, and
// checks its exit code, its combined output against a pattern, and the shape of its standard
// error; initTestCase prepares the files and the simulator that all rows share.
class CliContractE2eTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contract_data();
    void contract();
    void reportFolderGoneAfterTheWrite();

private:
    // The row's arguments with the placeholders filled in.
    QStringList filled(const QStringList& arguments) const;

    // Holds every file the rows read or write and is the working directory of each run.
    QTemporaryDir work_;
    // The live simulator behind {board}, kept running for all the rows.
    SimProcess board_;
    QString closed_;
    // Set from the help text; when false, the pdf rows are skipped.
    bool pdfBuilt_ = false;
};

void CliContractE2eTest::initTestCase() {
    QVERIFY(work_.isValid());
    QVERIFY2(board_.start(), qPrintable(board_.error()));
    closed_ = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    const Bytes image = programImageOfSize(2345, 3);
    QVERIFY(writeFile(work_.filePath(QStringLiteral("program.zt5")), QByteArray(image.data(), static_cast<qsizetype>(image.size()))));
    // Both files end in a newline; not-a-text.txt holds plain words that import must refuse.
    QVERIFY(writeFile(work_.filePath(QStringLiteral("password.txt")), "s3cret\n"));
    QVERIFY(writeFile(work_.filePath(QStringLiteral("not-a-text.txt")), "hello\n"));
    QVERIFY(QFile::copy(kData + QStringLiteral("/text/mixed.txt"), work_.filePath(QStringLiteral("mixed.txt"))));
    // Whether the pdf command exists is read from the program's own help text, so the same table
    // runs whether or not it was built.
    pdfBuilt_ = runCli({QStringLiteral("--help")}).output.contains(QStringLiteral("lumio pdf"));
}

QStringList CliContractE2eTest::filled(const QStringList& arguments) const {
    QStringList result;
    // Each argument is a copy, so the replacements leave the row untouched; a placeholder may sit
    // anywhere in an argument, so "{work}/mixed.txt" becomes the copied file's full path.
    for (QString argument : arguments) {
        argument.replace(QStringLiteral("{work}"), work_.path());
        argument.replace(QStringLiteral("{data}"), kData);
        argument.replace(QStringLiteral("{missing}"), work_.filePath(QStringLiteral("missing.zt5")));
        // A file inside a folder that does not exist, so any attempt to write it fails.
        argument.replace(QStringLiteral("{unwritable}"), work_.filePath(QStringLiteral("no-such-folder/out")));
        argument.replace(QStringLiteral("{board}"), board_.tcpTarget());
        argument.replace(QStringLiteral("{closed}"), closed_);
        result.push_back(argument);
    }
    return result;
}

void CliContractE2eTest::contract_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // A regular expression, found anywhere in the output unless anchored with ^ or $; "^$" demands
    // no output at all.
    QTest::addColumn<QString>("pattern");  // on standard output and standard error together
    const QString program = QStringLiteral("{work}/program.zt5");
    const QString refused = QStringLiteral("{data}/refuse/seal.zt5");
    const QString good = QStringLiteral("{data}/open/mixed.zt5");
    // The parentheses are escaped because the pattern is a regular expression.
    const QString refusal = QStringLiteral("refused: seal \\(数据错误！！！\\)");
    const QString unreadable = QStringLiteral("^lumio: cannot read .*missing.zt5: No such file or directory\n");
    const QString unwritable = QStringLiteral("^lumio: cannot write .*no-such-folder/out.*: the folder .* does not exist\n");
    // The connect failure may follow other output, so the pattern accepts it at the start of any
    // line.
    const QString unreachable = QStringLiteral("(^|\\n)lumio: cannot connect to 127.0.0.1:\\d+: 建立连接失败");
    struct Row {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString pattern;
    };
    // Each command gets as many of these cases as apply to it: a usage error (2), an unreadable
    // argument (2), an unwritable output (2), a refused file (1), a board or link failure (1) and
    // success (0).
    const Row rows[] = {
        {"check usage", {"check"}, 2, "usage: lumio check"},
        {"check unreadable", {"check", "{missing}"}, 2, unreadable},
        {"check refused", {"check", refused}, 1, refusal},
        {"check success", {"check", good}, 0, ": ok\n"},
        {"list usage", {"list", good, "--store", "nowhere"}, 2, "usage: lumio list"},
        {"list unreadable", {"list", "{missing}"}, 2, unreadable},
        {"list refused", {"list", refused}, 1, refusal},
        {"list success", {"list", good}, 0, "如果  输入1 断开"},
        {"statement usage", {"statement", "--action", "12"}, 2, "usage: lumio statement"},
        {"statement success", {"statement", "--action", "12", "2", "0", "--"}, 0, "record: 07 80 00 0C 02 00 00"},
        {"export usage", {"export"}, 2, "usage: lumio export"},
        {"export unreadable", {"export", "{missing}"}, 2, unreadable},
        {"export unwritable", {"export", good, "-o", "{unwritable}"}, 2, unwritable},
        {"export refused", {"export", refused}, 1, refusal},
        {"export success", {"export", good}, 0, "^lumio program text 1\n"},
        {"import usage", {"import", "{work}/mixed.txt"}, 2, "usage: lumio import"},
        {"import unreadable", {"import", "{missing}", "-o", "{work}/x.zt5"}, 2, unreadable},
        {"import unwritable", {"import", "{work}/mixed.txt", "-o", "{unwritable}"}, 2, unwritable},
        {"import refused", {"import", "{work}/not-a-text.txt", "-o", "{work}/x.zt5"}, 1, "not-a-text.txt.*: refused: "},
        {"import success", {"import", "{work}/mixed.txt", "-o", "{work}/imported.zt5"}, 0, "^$"},
        {"xref usage", {"xref", good, "--frobnicate"}, 2, "usage: lumio xref"},
        {"xref unreadable", {"xref", "{missing}"}, 2, unreadable},
        {"xref refused", {"xref", refused}, 1, refusal},
        {"xref success", {"xref", good}, 0, "全局整数0"},
        {"lint usage", {"lint"}, 2, "usage: lumio lint"},
        {"lint unreadable", {"lint", "{missing}"}, 2, unreadable},
        {"lint refused", {"lint", refused}, 1, refusal},
        {"lint success", {"lint", good}, 0, "unused-function"},
        {"diff usage", {"diff", good}, 2, "usage: lumio diff"},
        {"diff unreadable", {"diff", good, "{missing}"}, 2, unreadable},
        {"diff refused", {"diff", good, refused}, 1, refusal},
        {"diff success", {"diff", good, good}, 0, "^$"},
        {"read usage", {"read", "--tcp", "{closed}"}, 2, "usage: lumio read"},
        // The output is found unwritable before the link is tried: the closed port would say otherwise.
        {"read unwritable", {"read", "{unwritable}", "--tcp", "{closed}"}, 2, unwritable},
        {"read board failure", {"read", "{work}/read.zt5", "--tcp", "{closed}"}, 1, unreachable},
        {"read success", {"read", "{work}/read.zt5", "--tcp", "{board}"}, 0, "read \\d+ bytes"},
        {"write usage", {"write", program, "--tcp", "{closed}", "--serial", "/dev/null", "--baud", "x"}, 2, "usage: lumio write"},
        {"write unreadable", {"write", "{missing}", "--tcp", "{closed}"}, 2, unreadable},
        {"write unwritable report", {"write", program, "--report", "{unwritable}", "--tcp", "{closed}"}, 2, unwritable},
        {"write refused", {"write", refused, "--tcp", "{closed}"}, 1, refusal},
        {"write board failure", {"write", program, "--tcp", "{closed}"}, 1, unreachable},
        {"write success", {"write", program, "--verify", "--tcp", "{board}"}, 0, "校验通过"},
        {"clock usage", {"clock", "--sett", "--tcp", "{closed}"}, 2, "usage: lumio clock"},
        {"clock board failure", {"clock", "--tcp", "{closed}"}, 1, unreachable},
        {"clock success", {"clock", "--tcp", "{board}"}, 0, "^系统的当前时间为"},
        {"address usage", {"address", "--set", "256", "--tcp", "{closed}"}, 2, "usage: lumio address"},
        {"address board failure", {"address", "--tcp", "{closed}"}, 1, unreachable},
        {"address success", {"address", "--tcp", "{board}"}, 0, "^目标模块地址为 1\n"},
        {"info usage", {"info", "--report", "3", "--tcp", "{closed}"}, 2, "usage: lumio info"},
        {"info board failure", {"info", "--tcp", "{closed}"}, 1, unreachable},
        {"info success", {"info", "--tcp", "{board}"}, 0, "^读取硬件信息成功"},
        {"lock usage", {"lock", "--password-file", "{work}/password.txt", "extra", "--tcp", "{closed}"}, 2, "usage: lumio lock"},
        {"lock unreadable", {"lock", "--password-file", "{missing}", "--tcp", "{closed}"}, 2, unreadable},
        {"lock board failure", {"lock", "--password-file", "{work}/password.txt", "--tcp", "{closed}"}, 1, unreachable},
        {"lock success", {"lock", "--password-file", "{work}/password.txt", "--tcp", "{board}"}, 0, "^加密成功"},
        {"unlock unreadable", {"unlock", "--password-file", "{missing}", "--tcp", "{closed}"}, 2, unreadable},
        {"unlock board failure", {"unlock", "--password-file", "{work}/password.txt", "--tcp", "{closed}"}, 1, unreachable},
        {"unlock success", {"unlock", "--password-file", "{work}/password.txt", "--tcp", "{board}"}, 0, "^解密成功"},
        {"firmware usage", {"firmware", "--fastest", "--yes", "--tcp", "{closed}"}, 2, "usage: lumio firmware"},
        {"firmware unreadable", {"firmware", "--image-dir", "{work}/no-such-folder", "--yes", "--tcp", "{closed}"}, 2,
         "^lumio: cannot read .*no-such-folder: not a folder\n"},
        {"firmware board failure", {"firmware", "--yes", "--tcp", "{closed}"}, 1, unreachable},
        {"relay usage", {"relay", "status", "--no-reply", "--dry-run"}, 2, "查询状态必须要有返回码"},
        {"relay board failure", {"relay", "close", "3", "--tcp", "{closed}"}, 1, unreachable},
        {"relay success", {"relay", "close", "3", "--dry-run"}, 0, "^55 01 12 00 00 00 03 6B\n"},
        {"scan usage", {"scan", "--baud", "fast"}, 2, "usage: lumio scan"},
        {"scan board failure", {"scan", "--tcp", "{closed}"}, 1, "^lumio: note: 127.0.0.1:\\d+: .*\nlumio: no board found \\(1 TCP endpoint;"},
        {"scan success", {"scan", "--tcp", "{board}"}, 0, "^--tcp 127.0.0.1:\\d+ --address 1\t5.0内核"},
        {"unknown command", {"frobnicate"}, 2, "unknown command"},
    };
    // Arguments still hold their placeholders here; contract() fills them in for each run.
    for (const Row& row : rows) QTest::newRow(row.name) << row.arguments << row.exitCode << row.pattern;
    // The PDF command exists where the Qt programs are built.
    QTest::newRow("pdf usage") << QStringList{"pdf", good} << 2 << QStringLiteral("usage: lumio pdf");
    QTest::newRow("pdf unreadable") << QStringList{"pdf", "{missing}", "-o", "{work}/x.pdf"} << 2 << unreadable;
    QTest::newRow("pdf unwritable") << QStringList{"pdf", good, "-o", "{unwritable}"} << 2 << unwritable;
    QTest::newRow("pdf refused") << QStringList{"pdf", refused, "-o", "{work}/x.pdf"} << 1 << refusal;
    QTest::newRow("pdf success") << QStringList{"pdf", good, "-o", "{work}/x.pdf"} << 0 << QStringLiteral("^$");
}

void CliContractE2eTest::contract() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, pattern);
    if (arguments.front() == QStringLiteral("pdf") && !pdfBuilt_) QSKIP("lumio pdf is built with the Qt programs");
    // A working directory of its own: no settings file but the default.
    const CliRun run = runCli(filled(arguments), {}, work_.path());
    // The failure message carries the command line, the actual exit code and the whole output, so
    // a mismatch shows what lumio said.
    const QString label = arguments.join(QLatin1Char(' ')) + QStringLiteral(" gave ") + QString::number(run.exitCode) +
                          QStringLiteral(":\n") + run.output;
    QVERIFY2(run.exitCode == exitCode, qPrintable(label));
    QVERIFY2(QRegularExpression(pattern).match(run.output).hasMatch(), qPrintable(QStringLiteral("/%1/ in ").arg(pattern) + label));
    // SkipEmptyParts drops the empty piece after the final newline, so a single error line counts
    // as one.
    const QStringList errorLines = run.standardError.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // On a failure the last error line gives the reason and must start with "lumio: ".
    if (exitCode == 1) {
        QVERIFY2(!errorLines.isEmpty() && errorLines.back().startsWith(QStringLiteral("lumio: ")), qPrintable(label));
        // One line says why; only a scan adds a note for each line it could not reach.
        if (arguments.front() != QStringLiteral("scan")) QVERIFY2(errorLines.size() == 1, qPrintable(label));
    } else if (exitCode == 2) {
        // On a usage or argument error the reason comes first; usage text may follow it on further
        // lines.
        QVERIFY2(!errorLines.isEmpty() && errorLines.front().startsWith(QStringLiteral("lumio: ")), qPrintable(label));
    }
}

void CliContractE2eTest::reportFolderGoneAfterTheWrite() {
    // The report's folder is there when lumio checks it and gone when the boards are done: a file that
    // cannot be written after the board was touched is a failure (1), not a usage error (2).
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A board that takes the connection and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // QProcess is used directly, not runCli, because the folder must be removed while lumio is
    // still running.
    QProcess process;
    process.setWorkingDirectory(work_.path());
    // The short --timeout makes lumio give up on the silent board soon after connecting, so the
    // run ends within the wait below.
    process.start(cliProgram(), {QStringLiteral("write"), work_.filePath(QStringLiteral("program.zt5")), QStringLiteral("--report"),
                                 folder.filePath(QStringLiteral("report.csv")), QStringLiteral("--timeout"), QStringLiteral("1"),
                                 QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(silent.serverPort())});
    // The report was checked before the link was tried.
    QVERIFY(silent.waitForNewConnection(20000));
    QVERIFY(folder.remove());
    QVERIFY(process.waitForFinished(20000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    // Exit code 1 and a message naming report.csv show the late write failure was reported as a
    // failure, not as a usage error.
    QVERIFY2(process.exitCode() == 1, qPrintable(QString::number(process.exitCode()) + QStringLiteral(": ") + errors));
    QVERIFY2(errors.contains(QStringLiteral("report.csv")), qPrintable(errors));
}

// No window is shown, so a GUI-less Qt application is enough.
QTEST_GUILESS_MAIN(CliContractE2eTest)
#include "cli_contract_e2e_test.moc"
