#pragma once

namespace Gui
{
    // One reading of a level, in decibels; -100 stands for silence and 0 for full scale.
    struct LevelValues
    {
        float rmsDb;
        float peakDb;
    };
}
