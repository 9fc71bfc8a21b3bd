// Progress texts of long computations leave the number core through one
// installable sink; with none installed they go nowhere.
#pragma once

#include <functional>
#include <string>

// One progress text: a fixed stage text, followed by a running count for the
// repeated stages. Written out only when a listener wants the words (a label
// that redraws once per screen frame reads few of the many).
struct ProgressText {
    const char* stage = "";
    long count = -1;  // none when negative
    std::string str() const { return count < 0 ? std::string(stage) : stage + std::to_string(count); }
};

using ProgressSink = std::function<void(const ProgressText&)>;

// Installs the sink and returns the one it replaces.
ProgressSink setProgressSink(ProgressSink sink);
bool hasProgressSink();
void reportProgress(const char* stage, long count = -1);

// Installs a sink for the lifetime of the guard and restores the previous one.
class ScopedProgressSink {
public:
    explicit ScopedProgressSink(ProgressSink sink) : previous_(setProgressSink(std::move(sink))) {}
    ~ScopedProgressSink() { setProgressSink(std::move(previous_)); }
    ScopedProgressSink(const ScopedProgressSink&) = delete;
    ScopedProgressSink& operator=(const ScopedProgressSink&) = delete;

private:
    ProgressSink previous_;
};
