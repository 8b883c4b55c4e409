// The arguments of the commands that turn one file into another: an input file and "-o OUT".
#include "apps/cli/commands.h"
#include "apps/cli/file_arguments.h"
#include "core/text/bytes.h"

namespace lumio::cli {

std::optional<int> takeInputAndOutput(const Arguments& arguments, const char* command, const char* inputName,
                                      std::string& input, std::string& output) {
    const std::string name = command;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-o") {
            if (i + 1 >= arguments.size()) return usageError(command, "-o needs a file name");
            output = arguments[++i];
        } else if (startsWith(argument, "-") && argument.size() > 1) {
            return usageError(command, "unknown option '" + argument + "'");
        } else if (input.empty()) {
            input = argument;
        } else {
            return usageError(command, name + " takes one " + inputName);
        }
    }
    if (input.empty()) return usageError(command, name + " needs a " + inputName);
    if (const auto unreadable = unreadableReason(input)) return argumentError(*unreadable);
    // An output that cannot be written is found before any work is done.
    if (!output.empty())
        if (const auto unwritable = unwritableReason(output)) return argumentError(*unwritable);
    return std::nullopt;
}

}  // namespace lumio::cli
