/*
 * Splits a typed condition at the words "并且" and "或者" into Relation items with a connector item
 * between them, and converts the chain to text and to stored bytes. The walk goes one character at
 * a time, so a connector is never matched inside quoted text or in the middle of a character.
 * Stored connectors are [2][code] items placed beside the Relations' own self-sized forms, and
 * decoding tells the two apart by item size.
 */
#include "core/lang/expressions/condition_chain.h"

#include "core/lang/expressions/punctuation.h"
#include "core/lang/operands/text_walk.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

const std::string& andWord() {
    static const std::string word = toGbk("并且");
    return word;
}

const std::string& orWord() {
    static const std::string word = toGbk("或者");
    return word;
}

// Compares the GBK bytes at `position`; the walk below calls it only at the start of a character.
ChainConnector connectorAt(std::string_view text, size_t position) {
    const std::string_view rest = text.substr(position);
    if (startsWith(rest, andWord())) return ChainConnector::And;
    if (startsWith(rest, orWord())) return ChainConnector::Or;
    return ChainConnector::None;
}

ChainItem connectorItem(ChainConnector connector) {
    ChainItem item;
    item.connector = connector;
    return item;
}

// A piece whose trimmed text is exactly a connector word becomes a connector item. Notes go to a
// local record first, so a piece without a right side is noted once, as a whole, rather than in
// parts.
ChainItem pieceItem(std::string_view piece, const LangContext& ctx, DroppedText* dropped) {
    const std::string trimmed = trimSpaces(piece);
    if (trimmed == andWord()) return connectorItem(ChainConnector::And);
    if (trimmed == orWord()) return connectorItem(ChainConnector::Or);
    ChainItem item;
    DroppedText inside;
    item.relation = parseRelation(piece, ctx, dropped ? &inside : nullptr);
    // A relation without a right side is stored as nothing: the whole piece goes.
    if (!dropped) return item;
    if (!item.relation.right.empty())
        dropped->append(inside);
    else
        dropped->add(piece);
    return item;
}

}  // namespace

ConditionChain parseConditionChain(std::string_view input, const LangContext& ctx, DroppedText* dropped) {
    const std::string text = trimSpaces(normalizePunctuation(input));
    ConditionChain chain;
    bool inText = false;
    bool previousIsAlnum = false;  // the character before is an ASCII letter or digit
    size_t begin = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = characterLength(text, i);
        const char c = text[i];
        if (length == 1 && c == '"') {
            inText = !inText;
        } else if (inText) {
            // A backslash in quoted text takes the next character with it, so an escaped quote
            // does not end the text.
            if (length == 1 && c == '\\' && i + 1 < text.size()) {
                i += 1 + characterLength(text, i + 1);
                previousIsAlnum = false;
                continue;
            }
        } else if (const ChainConnector connector = connectorAt(text, i);
                   connector != ChainConnector::None && !previousIsAlnum) {
            // A connector word counts only when it does not touch a letter or digit on either side.
            const size_t after = i + andWord().size();
            // Worked case: in «整数1>0并且整数2<3» the "0" before "并且" blocks the split, so the text
            // stays one piece; «整数1>0 并且 整数2<3» gives a Relation, an And item and a Relation.
            if (after >= text.size() || !isAsciiAlnum(text[after])) {
                chain.push_back(pieceItem(std::string_view(text).substr(begin, i - begin), ctx, dropped));
                chain.push_back(connectorItem(connector));
                begin = after;
                i = after;
                previousIsAlnum = false;
                continue;
            }
        }
        // Only a single-byte letter or digit blocks a following connector; a double-byte character
        // never does.
        previousIsAlnum = length == 1 && isAsciiAlnum(c);
        i += length;
    }
    // The text after the last connector, or all of it when there is none, is always parsed as the
    // final piece.
    chain.push_back(pieceItem(std::string_view(text).substr(begin), ctx, dropped));
    return chain;
}

std::string printConditionChain(const ConditionChain& chain, const LangContext& ctx) {
    static const std::string andText = " " + andWord() + " ";
    static const std::string orText = " " + orWord() + " ";
    std::string text;
    for (const ChainItem& item : chain) {
        // A connector code other than And or Or, which decoding can read from any byte, prints
        // nothing.
        if (item.connector == ChainConnector::And) text += andText;
        else if (item.connector == ChainConnector::Or) text += orText;
        else if (!item.isConnector()) text += printRelation(item.relation, ctx);
    }
    return text;
}

Bytes encodeConditionChain(const ConditionChain& chain) {
    Bytes out;
    for (const ChainItem& item : chain) {
        if (item.isConnector()) {
            out += '\x02';
            out += static_cast<char>(item.connector);
        } else {
            out += encodeRelation(item.relation);
        }
    }
    // The limit applies to the whole chain; a Relation stored as nothing has already added zero
    // bytes.
    if (out.size() > kMaxChainBytes) return {};
    return out;
}

ConditionChain decodeConditionChain(ByteView bytes) {
    ConditionChain chain;
    std::vector<ByteView> items;
    if (!splitItems(bytes, items)) return chain;
    for (ByteView item : items) {
        // A two-byte item is read as a connector with its code in the second byte; a one-byte item
        // is skipped.
        if (item.size() == 2) {
            chain.push_back(connectorItem(static_cast<ChainConnector>(byteAt(item, 1))));
        } else if (item.size() > 2) {
            ChainItem relation;
            relation.relation = decodeRelation(item);
            chain.push_back(std::move(relation));
        }
    }
    return chain;
}

ConditionChain decodeConditionChain(ByteView bytes, size_t count) {
    // A count past the available bytes gives an empty chain, not a shorter read.
    if (count > bytes.size()) return {};
    return decodeConditionChain(bytes.substr(0, count));
}

}  // namespace lumio
