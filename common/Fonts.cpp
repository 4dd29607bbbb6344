// Font mapping.
#include "common/Fonts.h"

#include <QStringList>

namespace orvane {
namespace {

// Sizes in pixels at the classic 96 dots per inch, so that a picture does
// not depend on the screen it was drawn for.
QFont makeFont(const QStringList &families, int points)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize((points * 96 + 36) / 72);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

QFont SansFont(int points)
{
    return makeFont({"Liberation Sans", "DejaVu Sans"}, points);
}

QFont SerifFont(int points)
{
    return makeFont({"Liberation Serif", "DejaVu Serif"}, points);
}

} // namespace orvane
