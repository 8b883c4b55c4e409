#include "core/lang/remote_code.h"

namespace lumio {
namespace {

// Condition kind 15 object 4 mode 1: a radio remote code received.
constexpr int kRemoteConditionKind = 15;
constexpr int kRemoteConditionObject = 4;
constexpr int kRemoteConditionMode = 1;
// Action kind 19: p1 1 sends a universal infrared code, p1 3 a radio remote code.
constexpr int kRemoteActionKind = 19;
constexpr int kInfraredSendParam = 1;
constexpr int kRadioSendParam = 3;

}  // namespace

std::optional<RemoteLearn> learnableRemoteCode(const Statement& statement) {
    const int kind = statement.kind();
    const int p1 = statement.param1();
    if (statement.isAction) {
        if (kind == kRemoteActionKind && p1 == kInfraredSendParam) return RemoteLearn::Infrared;
        if (kind == kRemoteActionKind && p1 == kRadioSendParam) return RemoteLearn::Radio;
        return std::nullopt;
    }
    if (kind == kRemoteConditionKind && p1 == kRemoteConditionObject && statement.param2() == kRemoteConditionMode)
        return RemoteLearn::Radio;
    return std::nullopt;
}

}  // namespace lumio
