#pragma once
// Cross-references: every place each operand of a program is used, with its role, found through the
// operand roles of every statement of every store.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/operand_roles.h"
#include "core/analysis/program_stores.h"
#include "core/lang/context.h"
#include "core/listing/listing.h"
#include "core/model/program.h"

namespace lumio {

struct UseSite {
    Operand operand;
    OperandRole role = OperandRole::Read;
    StatementPlace place;
    friend bool operator==(const UseSite&, const UseSite&) = default;
};

class CrossReferences {
public:
    // Every use, ordered by operand, then by store (main, functions, threads) and index, then in the
    // order the statement names them.
    const std::vector<UseSite>& sites() const { return sites_; }
    // The uses of one operand (empty when the program does not use it).
    std::span<const UseSite> usesOf(const Operand& operand) const;
    // Each operand the program uses, once, in order.
    std::vector<Operand> operands() const;

    // Some statement calls a user function chosen at run time (函数[整数1](...)), or starts a thread
    // chosen at run time: any function may be called, any thread started.
    bool callsUnknownFunction = false;
    bool startsUnknownThread = false;

private:
    friend CrossReferences crossReferences(const Program& program, Edition edition);
    std::vector<UseSite> sites_;
};

CrossReferences crossReferences(const Program& program, Edition edition = Edition::Current);

// The listing lines of a program's statements, as the editor's lists show them (rule number, block
// dots, prefix word, text, comment), GBK. Each store is rendered once, when a line of it is first asked
// for; the program and the names must outlive this object and stay unchanged.
class ProgramListing {
public:
    ProgramListing(const Program& program, const LangContext& context) : program_(program), context_(context) {}
    // The empty text for an index past the store's end.
    const std::string& line(const StatementPlace& place);

private:
    const Program& program_;
    LangContext context_;
    std::map<int, std::vector<ListingLine>> stores_;  // by storeOrder
};

}  // namespace lumio
