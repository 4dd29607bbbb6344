// The drawing file of the graphical editor (.dkr): its byte layout, the
// writer and a reader that trusts nothing it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

class TDrawingFile
{
public:
    // Six keywords of six bytes and n, then n doubles; all little-endian.
    static constexpr std::size_t kHeaderSize = 86;
    static constexpr std::size_t kSampleSize = 8;

    double Xmin = 0.0;
    double Xmax = 10.0;
    double xLast = 0.0;
    double Ymin = -1.0;
    double Ymax = 1.0;
    std::vector<double> samples;

    // The whole file: exactly kHeaderSize + 8·n bytes, n = samples.size().
    std::vector<std::uint8_t> ToBytes() const;

    // Reads a whole file; false for a damaged one (size other than
    // kHeaderSize + 8·n, a keyword's first five letters wrong, limits not
    // finite or not ordered, a sample or xLast not finite, samples with
    // xLast not right of Xmin), this object then unchanged. The sixth byte
    // of each keyword is not looked at.
    bool FromBytes(const std::uint8_t *data, std::size_t size);

    // The drawing on a pixel grid starting at Xmin with the given step:
    // the stored samples, read on straight lines between them from Xmin to
    // xLast, at every grid point up to and including xLast, at most
    // capacity values. Empty when there are no samples.
    std::vector<double> Resample(double start, double step, int capacity) const;
};

} // namespace orvane
