/*
 * Formats a line and hands it, under one lock, to the current sink, or to the error stream without
 * one.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine::Log {
namespace {

// Recursive, because a sink runs with the lock held and may itself log on the same thread.
std::recursive_mutex mutex;
Sink currentSink;

}  // namespace

Sink SetSink(Sink sink) {
    const std::lock_guard lock(mutex);
    return std::exchange(currentSink, std::move(sink));
}

void Write(Level level, std::string_view message) {
    const std::lock_guard lock(mutex);
    if (currentSink) {
        currentSink(level, message);
        return;
    }
    constexpr const char* prefixes[] = {"", "warning: ", "error: "};
    std::fputs(fmt::format("{}{}\n", prefixes[static_cast<int>(level)], message).c_str(), stderr);
}

void WriteFormatted(Level level, fmt::string_view format, fmt::format_args args) {
    Write(level, fmt::vformat(format, args));
}

}  // namespace Engine::Log
