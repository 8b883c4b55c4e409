/*
 * Collects what parsers drop: `add` trims each piece and ignores blanks, and `append` merges
 * another record while keeping this one's whole-parameter state and call name once they are set.
 */
#include "core/lang/expressions/dropped_text.h"

#include "core/text/bytes.h"

namespace lumio {

void DroppedText::add(std::string_view piece) {
    std::string trimmed = trimBlanks(piece);
    if (!trimmed.empty()) pieces.push_back(std::move(trimmed));
}

void DroppedText::append(const DroppedText& other) {
    pieces.insert(pieces.end(), other.pieces.begin(), other.pieces.end());
    if (whole == Whole::None) whole = other.whole;
    if (callName.empty()) callName = other.callName;
}

}  // namespace lumio
