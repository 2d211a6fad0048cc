/*
 * Starts other programs and follows them by polling, with a limit on every wait. A Process gathers
 * both output streams in one file in memory, and its exit code is stored once, by HasEnded, which
 * the waiting and signalling methods rely on. VirtualDisplay keeps an Xvfb as such a process,
 * points the environment at it, and runs each xdotool command as a short process of its own.
 */
#include "support/process.h"

#include <csignal>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/platform/build_settings.h"

namespace Testing {

using Engine::Error;

bool Eventually(const std::function<bool()>& condition) {
    using namespace std::chrono;
    const auto limit = steady_clock::now() + 120s;
    while (!condition()) {
        if (steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A file in memory, unlike a pipe, cannot fill up and block the child while nobody reads. The
// close-on-exec flag keeps the original descriptor out of the child; the copies made below do not
// carry the flag.
Process::Process(std::vector<std::string> command) : outputFile(memfd_create("output", MFD_CLOEXEC)) {
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share one file offset, so their writes follow each other and do not overwrite.
    posix_spawn_file_actions_adddup2(&actions, outputFile, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFile, STDERR_FILENO);
    const int failure = posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        throw Error("cannot start {}", command[0]);
    }
}

Process::~Process() {
    Signal(SIGTERM);
    if (!Eventually([this] { return HasEnded(); })) {
        Signal(SIGKILL);
    }
    close(outputFile);
}

void Process::Signal(int number) const {
    // Once the child has been reaped, the system may give its id to another process, which must
    // not get the signal.
    if (!exitCode) {
        kill(id, number);
    }
}

bool Process::HasEnded() {
    // WNOHANG returns 0 while the child runs. A child can be reaped only once, so waitpid is not
    // called again after the code is stored. An end by SIGTERM (15) gives 143.
    if (int status = 0; !exitCode && waitpid(id, &status, WNOHANG) == id) {
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return exitCode.has_value();
}

int Process::Wait() {
    if (!Eventually([this] { return HasEnded(); })) {
        throw Error("the program does not end; it wrote: {}", Output());
    }
    return *exitCode;
}

std::string Process::Output() const {
    // Opening the path anew gives a separate offset at the start, so reading takes in everything
    // and does not move the child's place for writing.
    return Engine::Files::ReadText(fmt::format("/proc/self/fd/{}", outputFile));
}

// With -displayfd the server picks a free display number itself and writes it to its standard
// output. -noreset keeps it from resetting when its last client leaves, as each xdotool does.
VirtualDisplay::VirtualDisplay() : server({"Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1280x720x24"}) {
    std::string output;
    std::smatch number;
    // The closing newline is required so that a half-written number is not taken; other lines of
    // output are passed over.
    const std::regex numberLine("(^|\n)([0-9]+)\n");
    // `number` points into `output`, so `output` must stay unchanged until the number has been
    // read below.
    if (!Eventually([&] { return std::regex_search(output = server.Output(), number, numberLine); })) {
        throw Error("Xvfb did not start: {}", output);
    }
    setenv("DISPLAY", (":" + number.str(2)).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

VirtualDisplay::~VirtualDisplay() {
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
}

std::string VirtualDisplay::Xdotool(const std::string& arguments) {
    std::istringstream words("xdotool " + arguments);
    // Splits at white space and knows no quotes, so no single argument can contain a space.
    Process tool({std::istream_iterator<std::string>(words), {}});
    if (tool.Wait() != 0) {
        throw Error("xdotool {}: {}", arguments, tool.Output());
    }
    return tool.Output();
}

std::string VirtualDisplay::FocusGame() {
    const std::string found =
        Xdotool(fmt::format("search --sync --onlyvisible --name {}", Engine::BuildSettings::productName));
    // The search prints one id per line; the first window found is used.
    const std::string window = found.substr(0, found.find('\n'));
    Xdotool(fmt::format("windowmove {0} 0 0 windowfocus --sync {0}", window));
    return window;
}

}  // namespace Testing
