// Components that arrange the active children of their object.
//
//     "Column": {"gap": 16, "padding": 32}
//     "Row": {"gap": 12, "justify": "End", "align": "Center"}
//     "Grid": {"cell": [400, 300], "gap": 24}
//
// A child gets the "size" of its "Rect"; where that is 0 or missing, the size of its text or of its own group.
#pragma once

#include <vector>

#include "engine/ui/layout/layout.h"

namespace Engine::Ui {

/// The start is the left or the top. `Spread` shares out the spare room between the children.
enum class Align { Start, Center, End, Spread };

class LayoutGroup : public Element, public ILayoutContent, public IResizeListener {
public:
    static void Describe(Type<LayoutGroup>& type);

    /// The enabled group on that object, or null.
    static LayoutGroup* On(const Object& object);

    /// Gives each child its slot on that axis.
    virtual void Arrange(int axis) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override;
    void OnResized() override;

protected:
    std::vector<Rectangle*> Members() const;
    /// The length inside the padding.
    float Room(int axis) const;
    /// `offset` runs rightwards or downwards from the padding.
    void Put(Rectangle& member, int axis, float offset, float length) const;

    Insets padding;
    Align justify = Align::Start;  ///< Along a row or a column; across a grid.
};

/// What rows and columns share.
class LineGroup : public LayoutGroup {
public:
    static void Describe(Type<LineGroup>& type);

    Need Measure(int axis) const override;
    void Arrange(int axis) override;

protected:
    explicit LineGroup(int mainAxis) : mainAxis(mainAxis) {}

private:
    void ArrangeAlong();
    void ArrangeAcross();

    int mainAxis;
    float gap = 0.0f;
    Align align = Align::Center;  ///< Across the line.
    bool stretch = true;          ///< Across the line, children without a length of their own take all the room.
};

class Row final : public LineGroup {
public:
    Row() : LineGroup(horizontal) {}
};

class Column final : public LineGroup {
public:
    Column() : LineGroup(vertical) {}
};

/// Equal cells, filled row by row from the top left.
class Grid final : public LayoutGroup {
public:
    static void Describe(Type<Grid>& type);

    Need Measure(int axis) const override;
    void Arrange(int axis) override;

private:
    int ColumnCount() const;

    Vec2 cell{100.0f};  ///< A width of 0 shares the room among the columns.
    Vec2 gap;
    int columns = 0;  ///< 0: as many as fit.
};

}  // namespace Engine::Ui
