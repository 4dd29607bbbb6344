// Clears the upper halves of the processor's wide vector registers, which
// drawing code (Qt's AVX2 routines) may leave in use. Until they are
// cleared, every SSE instruction of the maths library pays a transition
// penalty on many x86 processors, which slows cos and sin, and with them
// the transforms, about tenfold.
#pragma once

namespace orvane {

// Call before a timed or long computation that follows drawing code. Does
// nothing on processors and compilers without AVX.
void ClearUpperVectorState();

} // namespace orvane
