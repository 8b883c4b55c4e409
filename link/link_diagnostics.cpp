/*
 * Sends diagnostic lines to an installed sink, or, when none is set, to standard output or
 * standard error, flushing after each line.
 */
#include "link/link_diagnostics.h"

#include <cstdio>

namespace lumio {
namespace {

LinkDiagnosticSink& sink() {
    // A function-local static, built on first use and empty until a sink is installed.
    static LinkDiagnosticSink installed;
    return installed;
}

}  // namespace

void setLinkDiagnosticSink(LinkDiagnosticSink sink_) { sink() = std::move(sink_); }

void linkDiagnostic(DiagnosticStream stream, const QString& line) {
    if (sink()) {
        sink()(stream, line);
        return;
    }
    std::FILE* file = stream == DiagnosticStream::Output ? stdout : stderr;
    std::fprintf(file, "%s\n", line.toUtf8().constData());
    std::fflush(file);
}

}  // namespace lumio
