/*
 * Holds the output precision shared with the number library, the one-button message, and the one
 * ShellHooks made on first use.
 */
#include "Module1.h"

#include "ShellHooks.h"
#include "Services.h"

namespace Module1 {

int32_t PrecisionOutput = 100;

void windowmessage(fw::Window* window, const std::string& message, const std::string& explanation) {
    fw::ShowMessage(window, message, explanation);
}

}  // namespace Module1

ShellHooks& Shell() {
    static ShellHooks hooks;
    return hooks;
}
