#pragma once
// The transports' diagnostics: the system's own text of a port or socket failure (standard error) and
// the progress lines of a baud change (standard output), one line each, never on screen. A program
// whose standard streams carry something else (the command line's answers and its one line of reason)
// routes them elsewhere, or drops them, with a sink of its own.
#include <QString>
#include <functional>

namespace lumio {

enum class DiagnosticStream { Output, Error };

using LinkDiagnosticSink = std::function<void(DiagnosticStream stream, const QString& line)>;

// An empty sink restores the standard streams.
void setLinkDiagnosticSink(LinkDiagnosticSink sink);
void linkDiagnostic(DiagnosticStream stream, const QString& line);

}  // namespace lumio
