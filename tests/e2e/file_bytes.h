#pragma once
// Whole files and byte buffers as end-to-end tests pass them between the tests, lumio and the windows.
#include <QByteArray>
#include <QString>

#include "core/text/bytes.h"

namespace lumio::test {

// Writes `bytes` as the whole file at `path`; false when it could not.
bool writeFile(const QString& path, const QByteArray& bytes);
// The whole file at `path`; empty when it cannot be read.
QByteArray readFile(const QString& path);
QByteArray toByteArray(const Bytes& bytes);

}  // namespace lumio::test
