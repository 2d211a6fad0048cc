// Finds the faults in content before a player does.
#pragma once

#include <string>
#include <vector>

namespace Bake {

/// Loads every scene, template and data asset of this run's content, without waking anything, and returns what was
/// thrown or logged as an error. The content's types must be registered.
///
/// A file need not stand alone: one that loads as a part of another (a base with blanks to fill in) passes.
std::vector<std::string> CheckContent();

}  // namespace Bake
