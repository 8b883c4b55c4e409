/*
 * Maps Outcome and EndReason values to English names for logs and test output.
 */
#include "core/link/link_effects.h"

namespace lumio {

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Completed: return "Completed";
    case Outcome::Failed: return "Failed";
    case Outcome::Refused: return "Refused";
    case Outcome::TimedOut: return "TimedOut";
    case Outcome::Cancelled: return "Cancelled";
    case Outcome::LinkLost: return "LinkLost";
    case Outcome::Replaced: return "Replaced";
    }
    // A value outside the enumerators, such as one cast from a number, falls through to "Unknown".
    return "Unknown";
}

const char* endReasonName(EndReason reason) {
    switch (reason) {
    case EndReason::None: return "None";
    case EndReason::NoData: return "NoData";
    case EndReason::WrongReply: return "WrongReply";
    case EndReason::BadImage: return "BadImage";
    case EndReason::TooLarge: return "TooLarge";
    case EndReason::Empty: return "Empty";
    case EndReason::Mismatch: return "Mismatch";
    case EndReason::NoImage: return "NoImage";
    case EndReason::Unloadable: return "Unloadable";
    }
    // Same fallback as outcomeName for values outside EndReason.
    return "Unknown";
}

}  // namespace lumio
