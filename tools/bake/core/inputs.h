// The files that recipes can read, and the digests by which a change in one is noticed.
#pragma once

#include <map>
#include <optional>

#include "engine/core/files.h"

namespace Bake {

/// Never empty. It tells versions of a file apart; it is no defence against forgery.
std::string Digest(Engine::ByteView bytes);

/// The paths of the files in and below `folder`, sorted, without hidden ones. A missing folder has none.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

/// Reading is safe on any thread while nothing is being added.
class Inputs {
public:
    void Add(std::string path, std::filesystem::path file) { files.emplace(std::move(path), std::move(file)); }
    void AddFolder(const std::filesystem::path& folder);

    std::optional<Engine::Bytes> Read(std::string_view path) const;
    /// The paths that begin with `prefix`, sorted.
    std::vector<std::string> List(std::string_view prefix) const;
    /// Empty for a file that is not there. A path that ends in a slash stands for the list of that folder's files.
    std::string DigestOf(std::string_view path) const;

private:
    std::map<std::string, std::filesystem::path, std::less<>> files;
};

}  // namespace Bake
