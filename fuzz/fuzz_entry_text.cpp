// Feeds arbitrary bytes to the three entry-text forms. An accepted text must
// give a well-formed value; a refused one must be refused with EntryError.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BigNumber.h"
#include "Fraction.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void tryKind(const std::string& text, int kind) {
    std::string problem = Fraction::entryProblem(text, kind);
    try {
        Fraction f(text, kind);
        check(problem.empty());
        check(f.n.sign() >= 0 && f.d.sign() > 0 && f.n < f.d);
        check(f.wholepart.sign() >= 0);
        check(Fraction::getGCDfracobject(f.n, f.d) == 1 || (f.n.isZero() && f.d == 1));
        check(f.cf.empty() || f.cf[0] == '[');
        check(f.cf.find('-') == std::string::npos);
        if (!f.decimalapproximate) check(f.decimal.find('-') == std::string::npos);
        // The float order agrees with the exact one against zero.
        Fraction zero("0/1", 0);
        int exact = Fraction::compareValue(f, zero);
        check(exact == f.realextfloat.compare(BigFloat()));
    } catch (const EntryError&) {
        check(!problem.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool init = [] {
        mpSetOutputPrecision(100);
        mpSetPrecision(400);
        return true;
    }();
    (void)init;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (int kind = 0; kind <= 2; ++kind) tryKind(text, kind);
    return 0;
}
