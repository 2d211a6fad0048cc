// How much work the toolkit has done in this run. None of it grows while nothing changes.
#pragma once

namespace Engine::Ui {

struct Statistics {
    int layouts = 0;     ///< Trees of layout groups that were arranged.
    int paints = 0;      ///< Graphics that made their quads anew.
    int meshBuilds = 0;  ///< Canvases that gathered their quads into a mesh.

    bool operator==(const Statistics&) const = default;
};

}  // namespace Engine::Ui
