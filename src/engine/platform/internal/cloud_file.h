// One snapshot in the cloud folder, with the versions that compete with it. Several processes may share the folder:
// all of it is one file, which is locked for as long as this object lives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/serial/codecs.h"

namespace Engine::Platform {

class CloudFile {
public:
    struct Version {
        static void Describe(Type<Version>& type);
        bool operator==(const Version&) const = default;
        Bytes Data() const;

        std::string device;  ///< The one that wrote it.
        std::string base64;
    };

    /// Everything here throws `Error` if the folder cannot be used.
    CloudFile(const std::filesystem::path& folder, const std::string& name);

    /// Rises with each change of the stored version; 0 while there is none.
    int Revision() const { return contents.revision; }
    const Version& Stored() const { return contents.stored; }
    const std::vector<Version>& Unmerged() const { return contents.unmerged; }

    /// Replaces the stored version, and returns true, only if `device` wrote that one or knows its revision.
    bool Commit(const std::string& device, int knownRevision, ByteView data);
    /// Settles the conflict between the stored version and the first unmerged one.
    void Resolve(bool keepUnmerged);

private:
    struct Contents {
        static void Describe(Type<Contents>& type);
        void Check();

        int revision = 0;
        Version stored;
        std::vector<Version> unmerged;
    };

    class Lock {
    public:
        explicit Lock(const std::filesystem::path& folder);
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock();

    private:
        int descriptor = -1;
    };

    Lock lock;
    std::filesystem::path file;
    Contents contents;
};

}  // namespace Engine::Platform
