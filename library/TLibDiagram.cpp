// Library chart: redraws held during a batch of settings.
#include "library/TLibDiagram.h"

namespace orvane {

TLibDiagram::TLibDiagram(QWidget *parent) : TDiagram(parent) {}

void TLibDiagram::ShowDiagram()
{
    if (!held)
        TDiagram::ShowDiagram();
}

} // namespace orvane
