/*
 * Classifies the pending device operations and names them. isTransfer picks out the three
 * operations that move many blocks (ReadAll, WriteAll, FirmwareUpgrade), and linkOperationName
 * gives each enumerator its English name for logs.
 */
#include "core/link/link_operation.h"

namespace lumio {

bool isTransfer(LinkOperation operation) {
    return operation == LinkOperation::ReadAll || operation == LinkOperation::WriteAll ||
           operation == LinkOperation::FirmwareUpgrade;
}

const char* linkOperationName(LinkOperation operation) {
    // Every enumerator has its own case, so an enumerator added to LinkOperation without a case
    // here logs as "Unknown".
    switch (operation) {
    case LinkOperation::Idle: return "Idle";
    case LinkOperation::ReadAll: return "ReadAll";
    case LinkOperation::WriteAll: return "WriteAll";
    case LinkOperation::ReadClock: return "ReadClock";
    case LinkOperation::LearnRadio: return "LearnRadio";
    case LinkOperation::Encrypt: return "Encrypt";
    case LinkOperation::Decrypt: return "Decrypt";
    case LinkOperation::LearnUniversalIr: return "LearnUniversalIr";
    case LinkOperation::ReadAddress: return "ReadAddress";
    case LinkOperation::HardwareInfo: return "HardwareInfo";
    case LinkOperation::WizardSend: return "WizardSend";
    case LinkOperation::DebugTerminal: return "DebugTerminal";
    case LinkOperation::HardwareInfo2: return "HardwareInfo2";
    case LinkOperation::FirmwareUpgrade: return "FirmwareUpgrade";
    case LinkOperation::RelayTestPanel: return "RelayTestPanel";
    }
    // Reached only for a value outside the enumerators, such as a protocol byte cast to
    // LinkOperation.
    return "Unknown";
}

}  // namespace lumio
