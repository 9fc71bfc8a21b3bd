/*
 * One process-wide sink lives in a function-local static built on first use; reportProgress calls
 * it only when one is installed.
 */
#include "Progress.h"

namespace {
ProgressSink& sink() {
    static ProgressSink s;
    return s;
}
}  // namespace

ProgressSink setProgressSink(ProgressSink newSink) {
    ProgressSink old = std::move(sink());
    sink() = std::move(newSink);
    return old;
}

bool hasProgressSink() { return static_cast<bool>(sink()); }

void reportProgress(const char* stage, long count) {
    if (sink()) sink()(ProgressText{stage, count});
}
