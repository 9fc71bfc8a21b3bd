// Progress texts of long computations leave the number core through one
// installable sink; with none installed they go nowhere.
#pragma once

#include <functional>
#include <string>

using ProgressSink = std::function<void(const std::string&)>;

// Installs the sink and returns the one it replaces.
ProgressSink setProgressSink(ProgressSink sink);
bool hasProgressSink();
void reportProgress(const std::string& text);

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
