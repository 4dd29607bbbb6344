// Direct long-double DFT.
#include "spectral/ReferenceDft.h"

#include <cmath>

namespace orvane::test {

std::vector<std::complex<long double>> ReferenceDft(const std::vector<double> &x, unsigned L,
                                                    const std::vector<unsigned> &ks)
{
    // The cos and sin of each grid angle 2πj/L are tabulated once. Every term then reads the table
    // at k·n mod L, which avoids large angles.
    const long double pi = 3.141592653589793238462643383279502884L;
    std::vector<long double> c(L), s(L);
    for (unsigned j = 0; j < L; ++j) {
        const long double a = 2 * pi * j / L;
        c[j] = std::cos(a);
        s[j] = std::sin(a);
    }
    std::vector<std::complex<long double>> out;
    out.reserve(ks.size());
    for (unsigned k : ks) {
        long double re = 0, im = 0;
        for (std::size_t n = 0; n < x.size(); ++n) {
            // The product k·n is taken in 64 bits so it cannot wrap before the reduction.
            // Subtracting the sine term gives the e^(−i…) sign.
            const unsigned j = static_cast<unsigned>((static_cast<unsigned long long>(k) * n) % L);
            re += x[n] * c[j];
            im -= x[n] * s[j];
        }
        out.emplace_back(re, im);
    }
    return out;
}

} // namespace orvane::test
