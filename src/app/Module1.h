// Shared routines: the message with one "OK" button, and the output
// precision handed to the number library.
#pragma once

#include <cstdint>
#include <string>

namespace fw {
class Window;
}

namespace Module1 {

// Significant digits of every written BigFloat; the working precision is four times it.
extern int32_t PrecisionOutput;

// Shows message and explanation (may be empty) with the note icon and one
// "OK" button, modally, over window; returns when the user has dismissed it.
void windowmessage(fw::Window* window, const std::string& message, const std::string& explanation);

}  // namespace Module1
