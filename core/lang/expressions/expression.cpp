/*
 * Builds an Expression from typed text and from stored bytes, in both cases by feeding Tokens one
 * at a time through offerToken, so the same list rules hold for what is typed and what is read
 * back. Parsing cuts the normalized text at operator bytes outside quoted text and classifies each
 * piece between them as a Token. It then trims operators left dangling at the end. Encoding writes
 * one length byte, counting itself, before the token bytes; decoding reads that front form, splits
 * it into self-sized items and offers each decoded token.
 */
#include "core/lang/expressions/expression.h"

#include "core/lang/expressions/punctuation.h"
#include "core/lang/operands/text_walk.h"

namespace lumio {
namespace {

Token operatorToken(std::uint8_t character) {
    Token token;
    token.kind = TokenKind::Operator;
    token.index = character;
    return token;
}

bool isClosing(const Token& token) { return isOperatorToken(token, ')') || isOperatorToken(token, ']'); }

// An operator as typed: "<<" and ">>" are stored as one byte each.
std::string operatorText(const Token& token) {
    if (token.index == kShiftLeft) return "<<";
    if (token.index == kShiftRight) return ">>";
    return std::string(1, static_cast<char>(token.index));
}
bool isOpening(const Token& token) { return isOperatorToken(token, '(') || isOperatorToken(token, '['); }

}  // namespace

bool offerToken(Expression& expression, Token token) {
    if (token.kind == TokenKind::Empty) return false;
    std::vector<Token>& tokens = expression.tokens;
    bool taken = false;
    if (tokens.empty()) {
        taken = isOperand(token) || isOperatorToken(token, '(') || isOperatorToken(token, '-') ||
                isOperatorToken(token, '[');
    } else {
        const Token& last = tokens.back();
        if (isOperand(token)) {
            taken = !isOperand(last) && !isClosing(last);
        } else if (isInfixOperator(token)) {
            // Infix operators follow an operand or a closing bracket; "-" alone may also follow
            // "(" or "[", as in «(-3)».
            taken = isOperand(last) || isClosing(last) || (isOpening(last) && isOperatorToken(token, '-'));
        } else if (isOperand(last)) {
            if (isOperatorToken(token, '[') && isIndexableKind(kindCode(last))) {
                // The "[" absorbs the operand before it: an indexed base such as «数组3[».
                token.value = kindCode(last) * 256 + last.index;
                tokens.pop_back();
            }
            taken = true;
        } else {
            // With no operand before it, a bracket may follow a bracket, and an opening bracket
            // may follow anything.
            taken = isBracket(last) || isOpening(token);
        }
    }
    if (taken) tokens.push_back(std::move(token));
    return taken;
}

void dropTrailingOperators(Expression& expression, DroppedText* dropped) {
    std::vector<std::string> removed;
    // Removal stops at a closing bracket: «整数1+(整数2)-» loses only the "-".
    while (!expression.tokens.empty() && expression.tokens.back().kind == TokenKind::Operator &&
           !isClosing(expression.tokens.back())) {
        if (dropped) removed.push_back(operatorText(expression.tokens.back()));
        expression.tokens.pop_back();
    }
    // In the order they were typed.
    for (auto typed = removed.rbegin(); typed != removed.rend(); ++typed) dropped->add(*typed);
}

Expression parseExpression(std::string_view input, const LangContext& ctx, DroppedText* dropped) {
    const std::string text = trimSpaces(normalizePunctuation(input));
    Expression expression;
    std::string piece;
    auto offer = [&](Token token, std::string_view written) {
        if (!offerToken(expression, std::move(token))) noteDropped(dropped, written);
    };
    auto flush = [&] {
        if (!piece.empty()) {
            Token token = classifyToken(piece, ctx);
            if (dropped) noteConstantLoss(piece, token, *dropped);
            offer(std::move(token), piece);
        }
        piece.clear();
    };
    bool inText = false;
    size_t backslashes = 0;  // backslashes right before the current character
    for (size_t i = 0; i < text.size();) {
        const size_t length = characterLength(text, i);
        const char c = text[i];
        if (length == 2) {
            // A double-byte character is never cut, even when its trail byte equals an operator byte.
            piece.append(text, i, 2);
            backslashes = 0;
            i += 2;
            continue;
        }
        // A quote toggles quoted text only after an even number of backslashes. In «"a\"b"» the
        // middle quote follows one backslash and stays inside the text.
        if (c == '"' && backslashes % 2 == 0) {
            inText = !inText;
            piece += c;
        } else if (inText) {
            piece += c;
        } else if ((c == '<' || c == '>') && i + 1 < text.size() && text[i + 1] == c) {
            // "<<" and ">>" are one operator each, stored as the bytes 0x81 and 0x82.
            flush();
            offer(operatorToken(c == '<' ? kShiftLeft : kShiftRight), std::string_view(text).substr(i, 2));
            backslashes = 0;
            i += 2;
            continue;
        } else if (isOperatorByte(static_cast<unsigned char>(c))) {
            flush();
            offer(operatorToken(static_cast<std::uint8_t>(c)), std::string_view(text).substr(i, 1));
        } else {
            piece += c;
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
        ++i;
    }
    flush();
    dropTrailingOperators(expression, dropped);
    return expression;
}

std::string printExpression(const Expression& expression, const LangContext& ctx) {
    std::string text;
    for (const Token& token : expression.tokens) text += tokenText(token, ctx);
    return trimSpaces(text);
}

Bytes encodeExpression(const Expression& expression) {
    Bytes body;
    for (const Token& token : expression.tokens) body += encodeToken(token);
    // The length byte counts itself: a body of 254 bytes is stored with length 255, while a body
    // of 255 would need 256 and gives zero bytes.
    if (body.size() + 1 > kMaxFormLength) return {};
    return static_cast<char>(body.size() + 1) + body;
}

Expression decodeExpression(ByteView bytes) {
    const ByteView form = frontForm(bytes);
    Expression expression;
    if (form.size() <= 2) return expression;
    std::vector<ByteView> items;
    if (!splitItems(form.substr(1), items)) return expression;
    // Tokens the list rules refuse are left out, so bytes that break the rules decode to a shorter
    // Expression rather than failing.
    for (ByteView item : items) offerToken(expression, decodeToken(item));
    dropTrailingOperators(expression);
    return expression;
}

bool splitItems(ByteView body, std::vector<ByteView>& items) {
    items.clear();
    size_t position = 0;
    while (position < body.size()) {
        const size_t length = byteAt(body, position);
        // Worked case: body [3 a b][2 c] gives two items; [3 a] fails because 3 runs past the two
        // bytes left, and a zero length fails because it would never advance.
        if (length == 0 || length > body.size() - position) {
            items.clear();
            return false;
        }
        items.push_back(body.substr(position, length));
        position += length;
    }
    return true;
}

ByteView frontForm(ByteView bytes) {
    if (bytes.empty()) return {};
    const size_t length = byteAt(bytes, 0);
    // The length byte counts itself, so [3 x y z] gives [3 x y] and [5 x] gives an empty view.
    if (length == 0 || length > bytes.size()) return {};
    return bytes.substr(0, length);
}

}  // namespace lumio
