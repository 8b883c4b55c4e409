// The settings file zt_lumio.ini as the store reads and writes it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/app/settings_store.h"

namespace lumio {
namespace {

// Returns an empty array when the file cannot be opened, so a file that was never created compares
// equal to empty content instead of failing here.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY in a void helper only returns from this helper; the failure is still recorded against
// the calling test. The bytes are written as given, CRLF endings included.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Runs as the first slot, so its settingsPath() call is the first in the process. The path is
    // fixed to the folder that was current then, and moving to the second folder does not change
    // it.
    void pathIsTheWorkingDirectoryWhenFirstAsked() {
        QTemporaryDir first;
        QTemporaryDir second;
        const QString before = QDir::currentPath();
        QDir::setCurrent(first.path());
        const QString path = settingsPath();
        QDir::setCurrent(second.path());
        QCOMPARE(settingsPath(), path);
        QCOMPARE(SettingsStore().path(), path);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("zt_lumio.ini"));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(first.path()).absoluteFilePath());
        // Restores the working directory so later tests do not resolve relative paths inside a
        // temporary folder.
        QDir::setCurrent(before);
    }

    void missingFileGivesDefaultsAndIsNotCreated() {
        QTemporaryDir folder;
        const SettingsStore store(folder.filePath("zt_lumio.ini"));
        QCOMPARE(store.load(), SettingsProfile{});
        // An empty set of writes succeeds without creating the file, so a profile that was never
        // edited leaves nothing on disk.
        QVERIFY(store.write({}));
        QVERIFY(!QFile::exists(store.path()));
    }

    void readsWhatTheFileHolds() {
        QTemporaryDir folder;
        const SettingsStore store(folder.filePath("zt_lumio.ini"));
        writeBytes(store.path(), "[canshu_v2]\r\ncom_or_tcp=1\r\ncom_num=300\r\nbtl_num=7\r\nsocket_port=502\r\nip=\r\n");
        const LinkSettings settings = store.load().link;
        QCOMPARE(settings.mode, 1);
        QCOMPARE(settings.comIndex, 44);  // only the low byte of 300
        QCOMPARE(settings.baudCode, 7);
        QCOMPARE(settings.tcpPort, 502u);
        QCOMPARE(settings.ipText, std::string("192.168.1.110"));  // present but empty
    }

    // One read gives every key the editor uses, not only the dialog's.
    void readsTheWholeProfile() {
        QTemporaryDir folder;
        const SettingsStore store(folder.filePath("zt_lumio.ini"));
        // Keys absent from the file keep their defaults, so the link part equals a default
        // LinkSettings. verify_write=0 reads as false.
        writeBytes(store.path(), "[canshu_v2]\r\npreamble_id=ZT-LINK-2024A\r\nfirmware_dir=/opt/fw\r\nverify_write=0\r\n");
        const SettingsProfile profile = store.load();
        QCOMPARE(profile.preambleIdentification, std::string("ZT-LINK-2024A"));
        QCOMPARE(profile.firmwareFolder, std::filesystem::path("/opt/fw"));
        QVERIFY(!profile.verifyAfterWrite);
        QCOMPARE(profile.link, LinkSettings{});
    }

    void writesNewFileInKeyOrder() {
        QTemporaryDir folder;
        const SettingsStore store(folder.filePath("zt_lumio.ini"));
        LinkSettings edited;
        edited.mode = 1;
        edited.ipText = "10.0.0.2";
        // With Numbered naming, a new file gets the section header and the five link keys in a
        // fixed order, unchanged ones at their defaults (com_num=0, btl_num=5, socket_port=6000),
        // and no com_device key.
        QVERIFY(store.write(settingsWritesOnConfirm(LinkSettings{}, edited, PortNaming::Numbered)));
        QCOMPARE(fileBytes(store.path()),
                 QByteArray("[canshu_v2]\r\ncom_or_tcp=1\r\ncom_num=0\r\nbtl_num=5\r\nsocket_port=6000\r\nip=10.0.0.2\r\n"));
        QCOMPARE(store.load().link, edited);
    }

    void rewritesKeysAndKeepsTheRest() {
        QTemporaryDir folder;
        const SettingsStore store(folder.filePath("zt_lumio.ini"));
        // btl_num is replaced where it stands. The comment line, the unknown key, the blank line
        // and the other section survive. Missing keys are appended at the end of [canshu_v2],
        // before its trailing blank line, with com_device added under DevicePaths naming.
        writeBytes(store.path(), "; note\r\n[canshu_v2]\r\nbtl_num=3\r\nextra=keep\r\n\r\n[other]\r\nx=1\r\n");
        LinkSettings edited;
        edited.serialDevice = "/dev/ttyUSB0";
        QVERIFY(store.write(settingsWritesOnConfirm(LinkSettings{}, edited, PortNaming::DevicePaths)));
        QCOMPARE(fileBytes(store.path()),
                 QByteArray("; note\r\n[canshu_v2]\r\nbtl_num=5\r\nextra=keep\r\ncom_or_tcp=0\r\ncom_num=0\r\n"
                            "socket_port=6000\r\nip=192.168.1.110\r\ncom_device=/dev/ttyUSB0\r\n\r\n[other]\r\nx=1\r\n"));
        QCOMPARE(store.load().link, edited);
    }

    void unwritableFileIsReportedToTheCaller() {
        QTemporaryDir folder;
        // The parent folder does not exist, so the write must fail and log a warning matching
        // "settings not saved". If that warning is not logged, ignoreMessage fails the test.
        const SettingsStore store(folder.filePath("missing-folder/zt_lumio.ini"));
        LinkSettings edited;
        edited.mode = 1;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("settings not saved"));
        QVERIFY(!store.write(settingsWritesOnConfirm(LinkSettings{}, edited, PortNaming::Numbered)));
    }
};

}  // namespace lumio

// Runs with a QCoreApplication, which is enough for file access.
QTEST_GUILESS_MAIN(lumio::SettingsStoreTest)
#include "settings_store_test.moc"
