// The splash window's title picture, drawn by the program: its name, a
// pulse with its samples and the pulse's spectrum.
#pragma once

#include <QImage>

namespace orvane {

class TTitlePicture
{
public:
    static constexpr int Width = 792;
    static constexpr int Height = 573;

    // The picture at its design size, 792 × 573.
    static QImage Draw();
};

} // namespace orvane
