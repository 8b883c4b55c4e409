#pragma once
// The record of writing one program to several boards: one row per board, as the table printed at the
// end and as the CSV file of --report (UTF-8, a header row, one row per board in the order the links
// were given). A production line keeps the CSV as its record of which board got what.
//
//   link             result     seconds  first difference  reason
//   127.0.0.1:40001  ok         3.2
//   /dev/ttyUSB1     failed     12.0                       link lost: 通信连接已断开：设备已拔出或断开
//   /dev/ttyUSB2     failed     5.1      1234              全部数据已写入！ 校验失败：第 1234 字节起与写入的不一致！
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumio::cli {

enum class BoardResult { Succeeded, Failed, Cancelled };

struct BoardRecord {
    std::string link;  // as named on the command line ("/dev/ttyUSB0", "127.0.0.1:6000")
    BoardResult result = BoardResult::Failed;
    double seconds = 0;
    std::optional<std::uint32_t> firstDifference;  // a verified write whose read-back differs
    std::string reason;                            // UTF-8, one line; empty on success
};

// "ok", "failed", "cancelled".
const char* boardResultName(BoardResult result);

// The table for the terminal: columns padded to their widest cell (by display width: a Chinese
// character takes two columns), a header line first.
std::string writeTable(const std::vector<BoardRecord>& records);

// The CSV text: "link,result,seconds,first_difference,reason", then a row per board. Cells holding a
// comma, a quote or a line break are quoted, quotes doubled.
std::string writeCsv(const std::vector<BoardRecord>& records);

}  // namespace lumio::cli
