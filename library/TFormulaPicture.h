// The pictures of the library window drawn by the program itself: the
// formulas of each pulse family and the labels of the τ and V0 edits.
#pragma once

#include <QImage>
#include <QString>

namespace orvane {

class TFormulaPicture
{
public:
    // The signal and spectrum formulas of family 1 … 7 on white; a null
    // image for any other number.
    static QImage Family(int family);
    // Edit labels on a clear background: plain τ (power families), τ at
    // the 0,01 level (the others) and V0.
    static QImage Tau();
    static QImage Tau001();
    static QImage V0();

    // Rich text (Qt's HTML subset) in the formula font of the given pixel
    // size, on white or (for labels on the window) on a clear background.
    static QImage Render(const QString &html, int pixels, bool opaque = true);

private:
    static QString FamilyHtml(int family);
};

} // namespace orvane
