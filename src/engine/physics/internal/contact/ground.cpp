/*
 * Points become cell units and are clamped onto the field before a sample is looked up, so a place
 * past the border gets the height and slope of the edge instead of an index outside the field.
 */
#include "engine/physics/internal/contact/ground.h"

namespace Engine::Dynamics {

glm::dvec2 Ground::InCellsClamped(const btVector3& point) const {
    const glm::dvec2 place = InCells(point);
    const auto onField = [](double value, double end) { return value > 0.0 ? std::min(value, end) : 0.0; };
    return {onField(place.x, cellCount.x), onField(place.y, cellCount.y)};
}

Ground::Surface Ground::SurfaceAt(const btVector3& point) const {
    const glm::dvec2 place = InCellsClamped(point);
    // On the far border `place` equals `cellCount`. The last cell is then used with `within` at 1,
    // so that `cell + 1` is still a sample.
    const Int2 cell = glm::min(Int2(place), cellCount - 1);
    glm::dvec2 within = place - glm::dvec2(cell);

    // Both triangles of a cell have these two corners; the third is the nearer of the others.
    const double right = field.Height(cell.x + 1, cell.y);
    const double ahead = field.Height(cell.x, cell.y + 1);
    const int far = within.x + within.y > 1.0 ? 1 : 0;
    const double corner = field.Height(cell.x + far, cell.y + far);
    // With heights of 0 at the cell, 1 to the right, 2 ahead and 4 opposite, (0.75, 0.75) gives
    // rise (2, 3), `within` (-0.25, -0.25) and height 2.75.
    const glm::dvec2 rise = far ? glm::dvec2(corner - ahead, corner - right) : glm::dvec2(right, ahead) - corner;
    within -= far;

    return {origin.y() + scale.y() * (corner + glm::dot(rise, within)),
            btVector3(-rise.x * scale.y() / scale.x(), 1.0, -rise.y * scale.y() / scale.z()).normalized()};
}

Ground::Cells Ground::CellsUnder(const btDbvtVolume& box) const {
    return {Int2(InCellsClamped(box.Mins())), Int2(glm::ceil(InCellsClamped(box.Maxs())))};
}

double Ground::HighestIn(const Cells& cells) const {
    float highest = lowestFloat;
    // `end` is included because the last cells have corners on it. Even a range without cells
    // reads one sample.
    for (int z = cells.first.y; z <= cells.end.y; ++z) {
        for (int x = cells.first.x; x <= cells.end.x; ++x) {
            highest = std::max(highest, field.Height(x, z));
        }
    }
    return origin.y() + scale.y() * highest;
}

}  // namespace Engine::Dynamics
