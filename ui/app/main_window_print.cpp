// The program text and print commands of CMy1Dlg: 导出文本 / 导入文本 (the whole program as the text that
// reads like the listing and converts back byte for byte), 打印 and 导出PDF (the printed listing).
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <filesystem>

#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "core/platform/file_io.h"
#include "core/textform/program_text.h"
#include "ui/app/dropped_content_text.h"
#include "ui/app/file_failure_text.h"
#include "ui/app/main_window.h"
#include "link/qt_text.h"
#include "ui/print/printed_program.h"
#include "ui/print/program_pages.h"
#include "ui/print/program_pdf.h"

namespace lumio {
namespace {

// Builds a QString from UTF-8 bytes, so the Chinese captions and messages in this file reach Qt
// unchanged.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Converted once, on the first call, from the "描述(*.ext)|*.ext||" form into Qt's filter and
// default suffix, then reused by both the import and the export dialog.
const FileFilter& textFilter() {
    static const FileFilter filter = fileFilterFrom(text("程序文本(*.txt)|*.txt|所有文件(*.*)|*.*||"));
    return filter;
}

const FileFilter& pdfFilter() {
    static const FileFilter filter = fileFilterFrom(text("PDF文件(*.pdf)|*.pdf||"));
    return filter;
}

// QFile::encodeName gives the path in the file system's local encoding, so std::filesystem opens
// the same file the Qt dialog chose.
std::filesystem::path filePath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

}  // namespace

// Used both as the printer's document name and inside the printed listing; the untitled text
// stands in until the program has a path.
QString CMy1Dlg::documentName() const {
    return currentPath_.isEmpty() ? text("未命名") : QFileInfo(currentPath_).fileName();
}

// Export leaves the program unchanged, so it asks nothing about unsaved work. The image is built
// for this edition before it is turned into text, and a conversion failure is reported with its
// reason without touching any file.
void CMy1Dlg::exportProgramText() {
    const QString path = prompter().saveFileName(textFilter(), lastFolder_);
    if (path.isEmpty()) return;
    auto exported = lumio::exportProgramText(buildProgramImage(program(), edition_), FileKind::Program, edition_);
    if (!exported) {
        prompter().inform(text("程序无法导出为文本：%1").arg(QString::fromStdString(exported.error())), text("错误"));
        return;
    }
    if (auto written = writeFileAtomically(filePath(path), *exported); !written)
        informWriteFailure(prompter(), written.error());
}

// Unsaved work is settled before the file dialog opens, because a successful import replaces the
// whole program; a cancel at either step ends the command.
void CMy1Dlg::importProgramText() {
    if (!settleUnsavedChanges()) return;
    const QString path = prompter().openFileName(textFilter(), lastFolder_);
    if (path.isEmpty()) return;
    // Reads at most one byte past the limit. Any file larger than kMaxProgramText is then seen as
    // too big without being read whole.
    auto read = readFilePrefix(filePath(path), kMaxProgramText + 1);
    if (!read) {
        informOpenFailure(prompter(), FileFailure{FileError::Unreadable, read.error()}, programFileMessage);
        return;
    }
    // refuse returns void, so each "return refuse(...)" below shows one error box and ends the
    // import.
    auto refuse = [&](const QString& why) { prompter().inform(text("文本无法导入：%1").arg(why), text("错误")); };
    if (read->size() > kMaxProgramText) return refuse(text("文本超过 %1 字节").arg(kMaxProgramText));
    auto imported = lumio::importProgramText(*read);
    if (!imported) {
        const TextFailure& failure = imported.error();
        const QString reason = QString::fromStdString(failure.reason);
        return refuse(failure.line == 0 ? reason : text("第 %1 行：%2").arg(failure.line).arg(reason));
    }
    if (imported->kind != FileKind::Program) return refuse(text("这是函数文件(.hs5)的文本，不是程序文件的文本"));
    // The bytes are the same file whichever edition exported them; this edition must be able to open it.
    const std::string refusal = fileRefusal(imported->bytes, FileKind::Program, edition_);
    if (!refusal.empty()) return refuse(QString::fromStdString(refusal));
    // Only bytes that passed every check above replace the program.
    replaceWithImage(imported->bytes, DroppedFrom::Text);
}

// The page layout and document name are set before the dialog is shown. A cancelled dialog prints
// nothing, and zero painted pages is reported as the printer refusing the document.
void CMy1Dlg::printProgram() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(listingPageLayout());
    printer.setDocName(documentName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(text("打印"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (paintProgramPages(printer, printedProgram(program(), edition_, documentName()), QDateTime::currentDateTime()) == 0)
        prompter().inform(text("无法打印：打印机没有接受文档"), text("错误"));
}

void CMy1Dlg::exportPdf() {
    // Starts the dialog in the current file's folder once the program has been saved, else in the
    // last folder used.
    const QString folder = currentPath_.isEmpty() ? lastFolder_ : QFileInfo(currentPath_).absolutePath();
    const QString path = prompter().saveFileName(pdfFilter(), folder);
    if (path.isEmpty()) return;
    const QString failure =
        writeProgramPdf(path, printedProgram(program(), edition_, documentName()), QDateTime::currentDateTime());
    // An empty failure text means the PDF was written.
    if (!failure.isEmpty()) prompter().inform(text("无法写入文件：%1\n%2").arg(path, failure), text("错误"));
}

}  // namespace lumio
