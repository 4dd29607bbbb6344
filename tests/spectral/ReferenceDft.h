// A direct DFT summed in long double, the reference for the engine's transforms.
#pragma once

#include <complex>
#include <vector>

namespace orvane::test {

// X[k] = Σ x[n]·e^(−i·2π·k·n/L) over the given samples (zero-padded to L),
// for each requested k. Angles are reduced exactly (k·n mod L) and taken
// from a long-double table, so the reference error is far below double's.
std::vector<std::complex<long double>> ReferenceDft(const std::vector<double> &x, unsigned L,
                                                    const std::vector<unsigned> &ks);

} // namespace orvane::test
