/*
 * Reads and writes whole files, and replaces a file in one step so that a reader finds either the
 * old content or the new. WriteSafely fills a temporary file, flushes it and renames it over the
 * target while it holds a lock on the folder. KeepDamaged stores its copies through WriteSafely,
 * and Inside turns a name into a path below a folder. A failed read or a bad name is a DataError,
 * a failed write a plain Error.
 */
#include "engine/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    Descriptor(const fs::path& file, int flags) : number(open(file.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) {
            close(number);
        }
    }

    const int number;
};

bool WriteAndFlush(const fs::path& file, ByteView bytes) {
    const Descriptor output(file, O_WRONLY | O_CREAT | O_TRUNC);
    if (output.number < 0) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = write(output.number, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        // A write may take fewer bytes than asked. After an interruption it gives -1, which counts
        // as 0 here, and the loop tries again.
        bytes = bytes.subspan(std::max<ssize_t>(written, 0));
    }
    return fsync(output.number) == 0;
}

}  // namespace

Bytes Read(const fs::path& file) {
    // O_NONBLOCK keeps open from waiting on a pipe that has no writer; the check for a regular
    // file then refuses it.
    const Descriptor input(file, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (input.number < 0 || fstat(input.number, &status) != 0) {
        throw DataError("cannot read {}: {}", file.string(), std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode) || static_cast<size_t>(status.st_size) > maxFileSize) {
        throw DataError("cannot read {}: not a regular file of a sensible size", file.string());
    }
    Bytes bytes(status.st_size);
    for (size_t filled = 0; filled < bytes.size();) {
        const ssize_t count = read(input.number, bytes.data() + filled, bytes.size() - filled);
        if (count == 0 || (count < 0 && errno != EINTR)) {
            throw DataError("cannot read {}: {}", file.string(), count == 0 ? "it shrank" : std::strerror(errno));
        }
        filled += std::max<ssize_t>(count, 0);
    }
    return bytes;
}

std::string ReadText(const fs::path& file) {
    return std::string(AsText(Read(file)));
}

void WriteSafely(const fs::path& file, ByteView bytes) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code reportedByOpen;
    fs::create_directories(folder, reportedByOpen);

    // The lock keeps two writers out of the one temporary file. Its name is fixed so that crashes leave no litter.
    const Descriptor directory(folder, O_RDONLY | O_DIRECTORY);
    flock(directory.number, LOCK_EX);
    const fs::path temporary = file.string() + ".tmp";
    if (!WriteAndFlush(temporary, bytes) || rename(temporary.c_str(), file.c_str()) != 0) {
        // Saved before unlink can overwrite errno.
        const char* reason = std::strerror(errno);
        unlink(temporary.c_str());
        throw Error("cannot write {}: {}", file.string(), reason);
    }
    // The bytes were flushed before the rename; this flushes the folder's entry, and with it the
    // rename itself.
    fsync(directory.number);
}

fs::path KeepDamaged(const fs::path& file, ByteView bytes) {
    for (int number = 1;; ++number) {
        fs::path copy = file.string() + (number == 1 ? ".damaged" : fmt::format(".damaged-{}", number));
        std::error_code absent;
        if (!fs::exists(copy, absent)) {
            WriteSafely(copy, bytes);
            return copy;
        }
        // The sizes are compared first to spare a read. An equal copy is reused, so the same
        // damage met twice leaves one file, while different bytes move on to ".damaged-2".
        if (fs::file_size(copy, absent) == bytes.size() && std::ranges::equal(Read(copy), bytes)) {
            return copy;
        }
    }
}

fs::path Inside(const fs::path& folder, std::string_view name) {
    const fs::path relative(name);
    // An absolute path would replace the folder in the join below, and a NUL would cut the name
    // short in system calls. "a/b" passes; "a/../b" does not, although it would stay inside.
    if (name.empty() || name.find('\0') != std::string_view::npos || relative.is_absolute() ||
        std::ranges::any_of(relative, [](const fs::path& step) { return step == ".." || step == "."; })) {
        throw DataError("\"{}\" is not a name inside {}", name, folder.string());
    }
    return folder / relative;
}

}  // namespace Engine::Files
