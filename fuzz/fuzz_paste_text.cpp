// Feeds arbitrary text to Paste Input's reader and the main window's entry
// road (without windows): nothing may crash, and the entries must stay in
// value order with one history line each.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BigNumber.h"
#include "Window1State.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool init = [] {
        mpSetOutputPrecision(100);
        mpSetPrecision(400);
        return true;
    }();
    (void)init;
    Window1State w;
    w.importText(std::string(reinterpret_cast<const char*>(data), size));
    size_t lines = 0;
    for (char c : w.inputstring) lines += c == '\r';
    if (lines != w.entryCount()) std::abort();
    for (size_t i = 1; i < w.Fr.size(); ++i)
        if (Fraction::compareValue(*w.Fr[i - 1], *w.Fr[i]) > 0) std::abort();
    return 0;
}
