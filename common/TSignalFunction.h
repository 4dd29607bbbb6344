// A signal of time: t in seconds to volts. A callable object, so that a
// pulse can carry its own parameters.
#pragma once

#include <functional>

namespace orvane {

using TSignalFunction = std::function<double(double)>;

} // namespace orvane
