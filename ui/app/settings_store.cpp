/*
 * Moves the settings file's bytes in and out and leaves parsing and merging to core's
 * readSettingsProfile and applySettingsWrites. A write reads the current file, applies the keys,
 * and saves the result through QSaveFile, which replaces the file only when commit succeeds.
 */
#include "ui/app/settings_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtDebug>

namespace lumio {
namespace {

Bytes readProfile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as no bytes. load then gives the defaults, and write
    // starts an empty profile.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

}  // namespace

QString settingsPath() {
    // Fixed by the working directory at the first call; a later change of directory does not move
    // the file.
    static const QString path = QDir::current().filePath(QString::fromLatin1(kSettingsFileName));
    return path;
}

SettingsProfile SettingsStore::load() const { return readSettingsProfile(readProfile(path_)); }

bool SettingsStore::write(const std::vector<SettingsWrite>& writes, QString* failure) const {
    // No keys means the file is neither touched nor created.
    if (writes.empty()) return true;
    const Bytes profile = applySettingsWrites(readProfile(path_), writes);
    QSaveFile file(path_);
    // A short write counts as failure and skips commit, so the uncommitted QSaveFile leaves the
    // existing file as it was.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(profile.data(), static_cast<qint64>(profile.size())) == static_cast<qint64>(profile.size()) &&
        file.commit())
        return true;
    qWarning().noquote() << "settings not saved:" << path_ << file.errorString();
    if (failure)
        *failure = QString::fromUtf8("无法写入文件：%1\n%2").arg(QDir::toNativeSeparators(path_), file.errorString());
    return false;
}

}  // namespace lumio
