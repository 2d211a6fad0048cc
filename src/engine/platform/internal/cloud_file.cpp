/*
 * Reads one snapshot under an exclusive lock, decides whether a device's data replaces the stored
 * version or waits beside it as a conflict, and writes everything back as one file. The lock is
 * the first member, so it is taken before the file is read and released after the rest is
 * destroyed. A read, a decision and a write thus form one step for the processes that share the
 * lock.
 */
#include "engine/platform/internal/cloud_file.h"

#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/platform/internal/stored_file.h"
#include "engine/serial/compression.h"

namespace Engine::Platform {

void CloudFile::Version::Describe(Type<Version>& type) {
    type.Field("device", &Version::device).Field("data", &Version::base64);
}

Bytes CloudFile::Version::Data() const {
    return FromBase64(base64);
}

void CloudFile::Contents::Describe(Type<Contents>& type) {
    type.Field("revision", &Contents::revision)
        .Field("stored", &Contents::stored)
        .Field("unmerged", &Contents::unmerged)
        .AfterRead(&Contents::Check);
}

void CloudFile::Contents::Check() {
    // The greatest `int` is refused because the next change adds one and would overflow. Zero
    // means that nothing is stored, and the first commit already writes 1.
    if (revision < 1 || revision == std::numeric_limits<int>::max()) {
        throw DataError("{} is not a revision", revision);
    }
    // The bytes are dropped: decoding here brings out bad base64 during the read, not at a later
    // use.
    stored.Data();
    for (const Version& version : unmerged) {
        version.Data();
    }
}

CloudFile::Lock::Lock(const std::filesystem::path& folder) {
    std::error_code reportedByOpen;
    std::filesystem::create_directories(folder, reportedByOpen);
    descriptor = open((folder / ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        throw Error("cannot use the cloud folder {}: {}", folder.string(), std::strerror(errno));
    }
    flock(descriptor, LOCK_EX);
}

CloudFile::Lock::~Lock() {
    // Closing the descriptor also gives up the lock.
    close(descriptor);
}

CloudFile::CloudFile(const std::filesystem::path& folder, const std::string& name)
    : lock(folder), file(Files::Inside(folder, name + ".snapshot")), contents(ReadStored<Contents>(file)) {}

bool CloudFile::Commit(const std::string& device, int knownRevision, ByteView data) {
    // If A stored revision 5, B replaces it knowing 5 but conflicts knowing 4, while A may replace
    // its own at any time. This must be worked out before `contents` changes.
    const bool isUpToDate = Revision() == 0 || knownRevision == Revision() || Stored().device == device;
    Version version{device, ToBase64(data)};
    // A device has at most one version waiting, as its newer data supersedes the older either way.
    std::erase_if(contents.unmerged, [&](const Version& older) { return older.device == device; });
    if (isUpToDate) {
        contents.stored = std::move(version);
        ++contents.revision;
    } else {
        contents.unmerged.push_back(std::move(version));
    }
    WriteStored(file, contents);
    return isUpToDate;
}

void CloudFile::Resolve(bool keepUnmerged) {
    // Needs at least one unmerged version. Keeping the stored one leaves the revision alone, so
    // devices that know it stay up to date.
    if (keepUnmerged) {
        contents.stored = contents.unmerged.front();
        ++contents.revision;
    }
    contents.unmerged.erase(contents.unmerged.begin());
    WriteStored(file, contents);
}

}  // namespace Engine::Platform
