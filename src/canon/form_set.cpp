// The hash mixes the form eight cells at a time; the table probes linearly from the hash.
#include "canon/form_set.h"

#include <algorithm>
#include <cstring>

namespace tessarin::canon {

namespace {

constexpr std::size_t kFirstSlots = 1024;  // a power of two, like every size after it

std::uint64_t mix(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xBF58476D1CE4E5B9ULL;
    value ^= value >> 27;
    value *= 0x94D049BB133111EBULL;
    value ^= value >> 31;
    return value;
}

}  // namespace

std::uint64_t form_hash(const Form& form) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    for (std::size_t first = 0; first < form.size(); first += 8) {
        std::uint64_t chunk = 0;
        const std::size_t count = std::min<std::size_t>(8, form.size() - first);
        std::memcpy(&chunk, form.data() + first, count);
        hash = mix(hash ^ chunk) + first;
    }
    return hash;
}

FormSet::FormSet() : slots_(kFirstSlots, 0) {}

bool FormSet::insert(std::uint64_t hash) {
    if (hash == 0) hash = 1;  // 0 marks a free slot; the two share a place, as any pair might
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = mix(hash) & mask;; at = (at + 1) & mask) {
        if (slots_[at] == hash) return false;
        if (slots_[at] == 0) {
            slots_[at] = hash;
            if (++size_ * 4 > slots_.size() * 3) grow();
            return true;
        }
    }
}

void FormSet::grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint64_t hash : old) {
        if (hash == 0) continue;
        std::size_t at = mix(hash) & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = hash;
    }
}

}  // namespace tessarin::canon
