/*
 * Composes the messages about what loading left out of a program. whatWasLeftOut builds one clause
 * per kind: dropped threads first, then oversized stores. Each public function appends its own
 * endings to those clauses and joins them with "；". droppedNote is the note on load,
 * droppedFromComparison the compare window's note, and droppedQuestion the question before
 * overwriting a file or the board.
 */
#include "ui/app/dropped_content_text.h"

#include <QStringList>

#include "core/model/program_store.h"
#include "link/qt_text.h"

namespace lumio {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// "函数3（250000 字节）、线程2（210000 字节）"
QString oversizedList(const DroppedOnLoad& dropped, const RenameTable* names) {
    QStringList stores;
    for (const OversizedStore& store : dropped.oversized)
        stores << text("%1（%2 字节）").arg(fromGbk(store.store.displayName(names))).arg(store.imageLength);
    return stores.join(text("、"));
}

// What was left out, one clause each: "此文件含 2 个线程（共 3 条语句），本版编辑器不支持线程", ...
QStringList whatWasLeftOut(const DroppedOnLoad& dropped, DroppedFrom from, const RenameTable* names) {
    // The subject names the source; any value other than File or Board reads as imported text.
    const QString subject = from == DroppedFrom::File    ? text("此文件")
                            : from == DroppedFrom::Board ? text("从目标板读取的程序")
                                                         : text("导入的文本");
    QStringList clauses;
    if (dropped.threads)
        clauses << text("%1含 %2 个线程（共 %3 条语句），本版编辑器不支持线程")
                       .arg(subject)
                       .arg(dropped.threads.threads)
                       .arg(dropped.threads.statements);
    if (!dropped.oversized.empty())
        clauses << text("%1中 %2超过每段程序 %3 字节的上限，未能读入").arg(subject, oversizedList(dropped, names)).arg(kMaxStoreImage);
    return clauses;
}

// True when no store was too long, so the question says 这些线程 rather than 这些内容.
bool onlyThreads(const DroppedOnLoad& dropped) { return dropped.oversized.empty(); }

}  // namespace

QString droppedNote(const DroppedOnLoad& dropped, DroppedFrom from, const RenameTable* names) {
    QStringList clauses = whatWasLeftOut(dropped, from, names);
    // When threads were dropped the thread clause is clauses[0], and the oversized clause, when
    // present, is always last, so each ending lands on its own clause.
    if (dropped.threads) clauses[0] += text("，已不显示");
    if (!dropped.oversized.empty()) clauses.last() += text("，现为空");
    // Imported text gets no warning about loss, since nothing saves over a program text.
    if (from == DroppedFrom::Text) return clauses.join(text("；")) + text("。");
    const QString loses = from == DroppedFrom::File ? text("保存将丢失") : text("写入全部将丢失");
    // 它们 is used when threads were dropped or more than one store was too long; a single oversized
    // store alone gets 它.
    const bool several = dropped.threads || dropped.oversized.size() > 1;
    return clauses.join(text("；")) + text("；") + loses + (several ? text("它们。") : text("它。"));
}

QString droppedFromComparison(const DroppedOnLoad& dropped, DroppedFrom from, const RenameTable* names) {
    QStringList clauses = whatWasLeftOut(dropped, from, names);
    if (dropped.threads) clauses[0] += text("，未参与比较");
    if (!dropped.oversized.empty()) clauses.last() += text("，比较时按空程序对待");
    return clauses.join(text("；")) + text("。");
}

QString droppedQuestion(const DroppedOnLoad& dropped, DroppedFrom from, const RenameTable* names) {
    const QString what = onlyThreads(dropped) ? text("这些线程") : text("这些内容");
    if (from == DroppedFrom::File)
        return whatWasLeftOut(dropped, from, names).join(text("；")) + text("。保存将覆盖此文件，%1将丢失。\n").arg(what) +
               text("仍要覆盖吗？选“否”则文件保持原样。");
    // The board's question begins with 上次 because the content was left out at the earlier read.
    return text("上次") + whatWasLeftOut(dropped, from, names).join(text("；")) +
           text("。写入将覆盖目标板的程序，%1将丢失。\n仍要写入吗？").arg(what);
}

}  // namespace lumio
