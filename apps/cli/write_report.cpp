/*
 * Renders board records as an aligned text table and as CSV. Both go through cells, which turns
 * one record into five strings in a fixed column order, so the two reports always agree cell for
 * cell. They differ in header spelling (a space against an underscore), in padding against
 * quoting, and in line ends (LF for the table, CRLF for the CSV).
 */
#include "apps/cli/write_report.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace lumio::cli {
namespace {

constexpr std::array<const char*, 5> kHeader{"link", "result", "seconds", "first difference", "reason"};
constexpr std::array<const char*, 5> kCsvHeader{"link", "result", "seconds", "first_difference", "reason"};

std::string secondsText(double seconds) {
    char text[32];
    // One decimal place: 3.24 seconds prints as "3.2", 12 as "12.0".
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

std::array<std::string, 5> cells(const BoardRecord& record) {
    return {record.link, boardResultName(record.result), secondsText(record.seconds),
            record.firstDifference ? std::to_string(*record.firstDifference) : std::string(), record.reason};
}

// Columns a UTF-8 text takes on a terminal: two for the wide (CJK) characters, one for the others.
size_t displayWidth(const std::string& text) {
    size_t width = 0;
    for (size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // The sequence length comes from the lead byte alone: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Three-byte sequences from U+1100 on are CJK in the texts printed here; the middle dot is not.
        const bool wide = length >= 3 && !(lead == 0xE2 && index + 1 < text.size() && static_cast<unsigned char>(text[index + 1]) < 0xBA);
        // Example: "校验" is two three-byte sequences with leads 0xE6 and 0xE9, so it takes 4
        // columns, while "ok" takes 2.
        width += wide ? 2 : 1;
        index += length;
    }
    return width;
}

std::string csvCell(const std::string& text) {
    // A cell without a comma, quote, CR or LF is written as it is.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // Each quote is doubled inside the surrounding quotes, so a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

const char* boardResultName(BoardResult result) {
    switch (result) {
    case BoardResult::Succeeded: return "ok";
    case BoardResult::Failed: return "failed";
    case BoardResult::Cancelled: return "cancelled";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

std::string writeTable(const std::vector<BoardRecord>& records) {
    std::vector<std::array<std::string, 5>> rows;
    rows.push_back({kHeader[0], kHeader[1], kHeader[2], kHeader[3], kHeader[4]});
    for (const BoardRecord& record : records) rows.push_back(cells(record));
    std::array<size_t, 5> widths{};
    for (const auto& row : rows)
        for (size_t column = 0; column < row.size(); ++column) widths[column] = std::max(widths[column], displayWidth(row[column]));
    std::string table;
    for (const auto& row : rows) {
        std::string line;
        for (size_t column = 0; column < row.size(); ++column) {
            line += row[column];
            // Every column but the last is padded to its width plus two spaces: width 6 and cell
            // "ok" give 6 spaces. Trailing blanks left by empty final cells are trimmed after the
            // row is built.
            if (column + 1 < row.size()) line += std::string(widths[column] - displayWidth(row[column]) + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        table += line + "\n";
    }
    return table;
}

std::string writeCsv(const std::vector<BoardRecord>& records) {
    std::string csv;
    // Header names go out unquoted; none of them holds a comma, quote or line break.
    for (size_t column = 0; column < kCsvHeader.size(); ++column) csv += std::string(column ? "," : "") + kCsvHeader[column];
    csv += "\r\n";
    for (const BoardRecord& record : records) {
        const auto row = cells(record);
        for (size_t column = 0; column < row.size(); ++column) csv += (column ? "," : "") + csvCell(row[column]);
        csv += "\r\n";
    }
    return csv;
}

}  // namespace lumio::cli
