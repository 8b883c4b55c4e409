#pragma once
// What the parameter parsers left out of a typed text, so the statement editor can say so before the
// statement is stored. Parsers never fail: they drop what does not fit (a piece no token reads, an
// operator where none may stand, a trailing operator, a relation without a right side, hexadecimal
// groups past the 200th, text past 200 bytes). Each parser takes an optional pointer to one of these and
// notes nothing when it is null; what it stores never depends on it.
#include <string>
#include <string_view>
#include <vector>

namespace lumio {

struct DroppedText {
    // The whole typed parameter is stored as nothing, or not at all.
    enum class Whole {
        None,
        NoParameter,      // the statement takes no parameter 3
        StoredAsNothing,  // its stored form would outgrow a length byte (255) or a chain (200 bytes)
        KeptAsItWas,      // its bytes do not fit the record (243): the statement keeps its old parameter
    };

    // Pieces of the typed text (GBK), trimmed, in the order met.
    std::vector<std::string> pieces;
    Whole whole = Whole::None;
    // The name a call was written with; the call form does not store it (the statement's parameter 2
    // names the function), so it is dropped unless it is that name.
    std::string callName;

    // Notes `piece` unless it is blank.
    void add(std::string_view piece);
    // Takes the notes of `other` after its own.
    void append(const DroppedText& other);
    bool empty() const { return pieces.empty() && whole == Whole::None && callName.empty(); }
    friend bool operator==(const DroppedText&, const DroppedText&) = default;
};

inline void noteDropped(DroppedText* dropped, std::string_view piece) {
    if (dropped) dropped->add(piece);
}

}  // namespace lumio
