// Clearing the upper halves of the wide vector registers (vzeroupper).
#include "spectral/VectorState.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define ORVANE_HAVE_VZEROUPPER 1
#endif

namespace orvane {

#ifdef ORVANE_HAVE_VZEROUPPER
namespace {
__attribute__((target("avx"))) void ZeroUpper()
{
    _mm256_zeroupper();
}
} // namespace

void ClearUpperVectorState()
{
    // Only processors with AVX know the instruction.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        ZeroUpper();
}
#else
void ClearUpperVectorState() {}
#endif

} // namespace orvane
