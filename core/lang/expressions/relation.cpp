/*
 * Reads, prints and stores a Relation, which is either a left Expression, a comparison code and a
 * right Expression, or a right side alone. Parsing finds one comparison operator by table priority
 * and parses the text on each side as an Expression. Encoding nests the self-sized Expression
 * forms inside a Relation form of its own. A RelationList strings such Relations one after
 * another, with semicolons between them in text and no count or length of its own in bytes.
 */
#include "core/lang/expressions/relation.h"

#include "core/lang/expressions/punctuation.h"

namespace lumio {
namespace {

struct OperatorText {
    std::string_view text;
    RelationCode code;
};

// In order of priority: the first that occurs anywhere in the text is taken.
constexpr OperatorText kOperators[] = {
    {">=", RelationCode::GreaterEqual}, {"<=", RelationCode::LessEqual}, {"<>", RelationCode::NotEqual},
    {"=", RelationCode::Equal},         {">", RelationCode::Greater},    {"<", RelationCode::Less},
};

}  // namespace

std::string_view relationOperatorText(RelationCode code) {
    for (const OperatorText& op : kOperators)
        if (op.code == code) return op.text;
    // RelationCode::None, or any code not in the table, gives empty text, so a bare right side
    // prints with no operator.
    return {};
}

RelationOperatorMatch findRelationOperator(std::string_view text) {
    // The operator bytes lie below 0x40, so they never match a byte inside a double-byte character.
    for (const OperatorText& op : kOperators) {
        // Priority beats position: in «整数1=整数2>=3» the ">=" is found first and the text splits
        // there, though "=" comes earlier.
        const size_t position = text.find(op.text);
        if (position != std::string_view::npos) return {op.code, position, op.text.size()};
    }
    return {};
}

Relation parseRelation(std::string_view input, const LangContext& ctx, DroppedText* dropped) {
    const std::string text = trimSpaces(normalizePunctuation(input));
    Relation relation;
    const RelationOperatorMatch match = findRelationOperator(text);
    // An operator at the very start leaves no left side, so the whole text, operator included, is
    // read as the right side.
    if (match.position != std::string_view::npos && match.position > 0) {
        relation.left = parseExpression(std::string_view(text).substr(0, match.position), ctx, dropped);
        relation.code = match.code;
        relation.right =
            parseExpression(trimSpaces(std::string_view(text).substr(match.position + match.length)), ctx, dropped);
    } else {
        relation.right = parseExpression(text, ctx, dropped);
    }
    return relation;
}

std::string printRelation(const Relation& relation, const LangContext& ctx) {
    return printExpression(relation.left, ctx) + std::string(relationOperatorText(relation.code)) +
           printExpression(relation.right, ctx);
}

Bytes encodeRelation(const Relation& relation) {
    const Bytes right = encodeExpression(relation.right);
    Bytes body;
    // A Relation with neither operator nor left side is stored as the right Expression alone,
    // which decoding reads back as a single item.
    if (relation.code == RelationCode::None && relation.left.empty()) {
        body = right;
    } else {
        const Bytes left = encodeExpression(relation.left);
        // An empty result here means the left side outgrew its length byte, so the Relation is
        // stored as nothing.
        if (left.empty()) return {};
        // Worked form: left [3 t t], the code and right [2 u] give body [3 t t][2 code][2 u],
        // which is stored as [8][3 t t][2 code][2 u].
        body = left + '\x02' + static_cast<char>(relation.code) + right;
    }
    // A part stored as nothing leaves no Relation to store.
    if (right.empty() || body.size() + 1 > kMaxFormLength) return {};
    return static_cast<char>(body.size() + 1) + body;
}

Relation decodeRelation(ByteView bytes) {
    const ByteView form = frontForm(bytes);
    Relation relation;
    std::vector<ByteView> items;
    if (form.empty() || !splitItems(form.substr(1), items)) return relation;
    // Any item count other than three or one gives the empty Relation; a middle item that is not
    // two bytes long leaves the code None.
    if (items.size() == 3) {
        relation.left = decodeExpression(items[0]);
        if (items[1].size() == 2) relation.code = static_cast<RelationCode>(byteAt(items[1], 1));
        relation.right = decodeExpression(items[2]);
    } else if (items.size() == 1) {
        relation.right = decodeExpression(items[0]);
    }
    return relation;
}

RelationList parseRelationList(std::string_view input, const LangContext& ctx, DroppedText* dropped) {
    std::string text = trimSpaces(normalizePunctuation(input));
    RelationList relations;
    auto keep = [&](std::string_view piece) {
        DroppedText inside;
        Relation relation = parseRelation(piece, ctx, dropped ? &inside : nullptr);
        // A piece with no right side is left out and its inner notes are discarded: «a=» is noted
        // whole, while the blank piece in «a=1;;b=2» notes nothing.
        if (!relation.right.empty()) {
            relations.push_back(std::move(relation));
            if (dropped) dropped->append(inside);
        } else {
            noteDropped(dropped, piece);
        }
    };
    if (text.find(';') == std::string::npos) {
        keep(text);
        return relations;
    }
    // A closing semicolon is added so the loop also takes the last piece: «a=1;b=2» becomes
    // «a=1;b=2;», with pieces «a=1» and «b=2».
    if (!endsWith(text, ";")) text += ';';
    size_t begin = 0;
    for (size_t end = text.find(';'); end != std::string::npos; end = text.find(';', begin)) {
        keep(std::string_view(text).substr(begin, end - begin));
        begin = end + 1;
    }
    return relations;
}

std::string printRelationList(const RelationList& relations, const LangContext& ctx) {
    std::string text;
    for (size_t i = 0; i < relations.size(); ++i) {
        if (i > 0) text += ';';
        text += printRelation(relations[i], ctx);
    }
    return text;
}

Bytes encodeRelationList(const RelationList& relations) {
    Bytes out;
    // A Relation stored as nothing adds zero bytes and so vanishes from the list;
    // noteRelationsStoredAsNothing reports such Relations by their printed text.
    for (const Relation& relation : relations) out += encodeRelation(relation);
    return out;
}

void noteRelationsStoredAsNothing(const RelationList& relations, DroppedText* dropped, const LangContext& ctx) {
    if (!dropped) return;
    for (const Relation& relation : relations)
        if (encodeRelation(relation).empty()) dropped->add(printRelation(relation, ctx));
}

RelationList decodeRelationList(ByteView bytes) {
    RelationList relations;
    std::vector<ByteView> items;
    if (!splitItems(bytes, items)) return relations;
    for (ByteView item : items) {
        Relation relation = decodeRelation(item);
        // Relations without a right side are skipped, as parsing also skips them.
        if (!relation.right.empty()) relations.push_back(std::move(relation));
    }
    return relations;
}

RelationList decodeRelationList(ByteView bytes, size_t count) {
    if (count > bytes.size()) return {};
    return decodeRelationList(bytes.substr(0, count));
}

}  // namespace lumio
