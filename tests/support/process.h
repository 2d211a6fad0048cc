// Other programs, started by a test: the game, an X server, and xdotool to work it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

/// Polls `condition` on the real clock; false if it does not hold within a limit that only a hang would reach.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

/// It is ended, if it still runs, when this is destroyed.
class Process {
public:
    explicit Process(std::vector<std::string> command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    void Signal(int number) const;
    bool HasEnded();
    /// Its exit code, or 128 plus the signal that ended it. Throws if it does not end.
    int Wait();
    /// All that it has written so far, to either stream.
    std::string Output() const;

private:
    int id = 0;
    int outputFile = -1;
    std::optional<int> exitCode;
};

/// An X server of its own, which `DISPLAY` names while this lives.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    /// Runs xdotool with these space-separated arguments and returns its output. Throws if it fails.
    static std::string Xdotool(const std::string& arguments);
    /// Waits for the game's window, gives it the focus and returns its id.
    static std::string FocusGame();

private:
    Process server;
};

}  // namespace Testing
