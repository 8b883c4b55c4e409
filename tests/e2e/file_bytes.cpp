/*
 * Whole-file write and read through QFile, and a copy of a Bytes buffer into a QByteArray.
 */
#include "tests/e2e/file_bytes.h"

#include <QFile>

namespace lumio::test {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write fails too, not only a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray toByteArray(const Bytes& bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace lumio::test
