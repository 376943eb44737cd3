// The generator's randomness: a 64-bit Mersenne Twister, whose output the C++ standard fixes,
// with a bounded draw and a shuffle written here, because the library's distributions and
// shuffle may give different numbers on different standard libraries. So a seed gives the same
// puzzles everywhere.
#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace tessarin::generator {

class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A number from 0 to bound - 1, every one equally likely (bound > 0).
    std::uint64_t below(std::uint64_t bound);

    // Fisher-Yates: every order equally likely.
    template <typename T>
    void shuffle(std::span<T> items) {
        for (std::size_t last = items.size(); last > 1; --last) {
            const std::size_t pick = below(last);
            std::swap(items[last - 1], items[pick]);
        }
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace tessarin::generator
