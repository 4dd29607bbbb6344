// Feeds arbitrary bytes to the drawing file's reader and resamples what it
// accepts onto a grid, as the editor's Open does.
#include "common/Message.h"
#include "editors/TDrawingFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool quiet = [] {
        orvane::SetMessageHandler([](const std::string &) {});
        return true;
    }();
    (void)quiet;
    orvane::TDrawingFile file;
    if (!file.FromBytes(data, size))
        return 0;
    // A grid of at most 1600 columns over the stored x range.
    const double step = (file.Xmax - file.Xmin) / 1599.0;
    const auto grid = file.Resample(file.Xmin, step, 1600);
    if (grid.size() > 1600)
        __builtin_trap();
    (void)file.ToBytes();
    return 0;
}
