// What the benchmarks run programs with: platform services that neither wait
// nor ask the machine, and a key source that is never read.
#pragma once

#include "common/offscreen.h"

namespace books::bench {

class QuietPlatform : public FixedPlatform {
public:
    QuietPlatform() : FixedPlatform({2026, 12, 12}) {}
};

using books::NoKeys;

}  // namespace books::bench
