/*
 * Places the given components in a single row inside the bounds, stretching each one to fill its
 * cell. Columns and items are matched by index.
 */
#include "editor/SectionGrid.h"

namespace SectionGrid
{
    void layOut (juce::Rectangle<int> bounds,
                 juce::Array<juce::Grid::TrackInfo> columns,
                 juce::Array<juce::GridItem> items)
    {
        using Grid = juce::Grid;

        Grid grid;
        grid.justifyItems = Grid::JustifyItems::stretch;
        grid.alignItems = Grid::AlignItems::stretch;
        grid.justifyContent = Grid::JustifyContent::stretch;
        grid.alignContent = Grid::AlignContent::stretch;
        grid.autoFlow = Grid::AutoFlow::column;
        // No template row is set, so the row is an automatic one, and one fraction gives it the
        // full height.
        grid.autoRows = Grid::TrackInfo (Grid::Fr (1));
        grid.autoColumns = Grid::TrackInfo (Grid::Fr (1));
        grid.columnGap = Grid::Px (10);
        grid.rowGap = Grid::Px (0);
        grid.templateColumns = std::move (columns);
        grid.items = std::move (items);
        grid.performLayout (bounds);
    }
}
