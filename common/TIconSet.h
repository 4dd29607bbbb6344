// The program's tool-bar glyphs: one coherent set of small pictures drawn
// for it, used by every window.
#pragma once

#include <QIcon>

namespace orvane {

class TIconSet
{
public:
    enum Glyph {
        Measure, Limits, HomeLimits, Zoom, SaveBitmap, Copy, Close, HideLines,
        // The main window's tool bar.
        DrawSignal, TableSignal, LibrarySignal, AnalogSpectrum, DiscreteSpectrum, DftResult,
        MainPart, OnePeriod, TwoPeriods, FourPeriods, Exit,
    };

    // The glyph at 16 and 32 pixels (for ordinary and dense screens).
    static QIcon Icon(Glyph glyph);
    // The glyph drawn into a square picture of the given size.
    static QPixmap Picture(Glyph glyph, int size);
};

} // namespace orvane
