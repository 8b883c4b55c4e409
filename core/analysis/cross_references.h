#pragma once
// Cross-references: every place each operand of a program is used, with its role, found through the
// operand roles of every statement of every store.
#include <span>
#include <string>
#include <vector>

#include "core/analysis/operand_roles.h"
#include "core/analysis/program_stores.h"
#include "core/lang/context.h"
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

// The listing line of each site, as the editor's list shows it (rule number, block dots, prefix word,
// text, comment), GBK; each store concerned is rendered once.
std::vector<std::string> listingTexts(const Program& program, std::span<const UseSite> sites, const LangContext& context);

}  // namespace lumio
