// The program's fonts. The classic faces it was designed with map to free
// metric-compatible ones that the set-up installs, so that text renders the
// same on every machine.
#pragma once

#include <QFont>

namespace orvane {

// "MS Sans Serif" (the windows' default face) at the given point size.
QFont SansFont(int points = 8);
// "Times New Roman" at the given point size.
QFont SerifFont(int points = 10);

} // namespace orvane
