// The content table "settings/input": names that each stand for several keys and pad controls together.
//
//     "Horn": {"positive": ["h", "pad left shoulder"]},
//     "Steering": {"positive": ["d", "pad left stick right"], "negative": ["a", "pad left stick left"], "rise": 3}
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/assets.h"

namespace Engine {

/// As a key it is held while one of its positive controls is; as an axis it is the positive less the negative side.
struct NamedInput {
    static void Describe(Type<NamedInput>& type);

    std::vector<std::string> positive;
    std::vector<std::string> negative;
    float rise = 1000.0f;  ///< How fast a held key moves the eased axis, in units a real second.
    float fall = 1000.0f;  ///< How fast it returns to 0.

private:
    void Check();
};

class InputTable : public Asset {
public:
    static constexpr std::string_view contentPath = "settings/input";

    static void Describe(Type<InputTable>& type);

    std::map<std::string, NamedInput, std::less<>> inputs;

private:
    void Check();
};

}  // namespace Engine
