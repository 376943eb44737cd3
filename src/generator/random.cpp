// The bounded draw: rejection sampling, so no remainder is favoured.
#include "generator/random.h"

namespace tessarin::generator {

std::uint64_t Random::below(std::uint64_t bound) {
    // skip is 2^64 mod bound (unsigned arithmetic wraps): the draws from skip up to 2^64 - 1
    // split evenly into bound classes, so a draw below skip is drawn again.
    const std::uint64_t skip = (0 - bound) % bound;
    std::uint64_t draw = engine_();
    while (draw < skip) draw = engine_();
    return draw % bound;
}

}  // namespace tessarin::generator
