// Hints for an editor on how to show a field. The running game takes no notice of them.
#pragma once

#include <string>
#include <vector>

namespace Vek::Attributes {

/// The enumeration is a set of bits.
struct EnumFlagAttribute {};

/// The named members of a record are shown in its place.
struct ExpandAttribute {
    using Names = std::vector<std::string>;

    ExpandAttribute(bool useIndent, bool showLabel, Names propertyNames)
        : propertyNames(std::move(propertyNames)), showLabel(showLabel), useIndent(useIndent) {}
    ExpandAttribute(bool showLabel, Names propertyNames) : ExpandAttribute(true, showLabel, std::move(propertyNames)) {}
    explicit ExpandAttribute(Names propertyNames) : ExpandAttribute(true, std::move(propertyNames)) {}

    Names propertyNames;
    bool showLabel;
    bool useIndent;
};

}  // namespace Vek::Attributes
