/*
 * Stacks release functions and runs them newest first, popping each before its call because one
 * may register more.
 */
#include "engine/core/per_run.h"

#include <vector>

namespace Engine::Detail {
namespace {

std::vector<void (*)()> releases;

}  // namespace

void AtRunEnd(void (*release)()) {
    releases.push_back(release);
}

void EndRun() {
    while (!releases.empty()) {
        const auto release = releases.back();
        releases.pop_back();
        release();
    }
}

}  // namespace Engine::Detail
