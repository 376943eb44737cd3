// The forms seen so far, kept as 64-bit hashes rather than as forms, so that deduplicating
// millions of puzzles takes 8 to 16 bytes a distinct form. Two different forms share a hash
// with a chance of 2^-64; over n distinct forms some pair does with a chance of about
// n^2 / 2^65 (for ten million, about three in a million), and a puzzle whose form shares the
// hash of an earlier one is taken for a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canon/canonical_form.h"

namespace tessarin::canon {

// A well-mixed 64-bit hash of a form.
std::uint64_t form_hash(const Form& form);

// A set of hashes in one open-addressed table, which doubles when it is three quarters full.
class FormSet {
  public:
    FormSet();
    // Adds the hash; true when it was not there before.
    bool insert(std::uint64_t hash);
    std::size_t size() const { return size_; }

  private:
    void grow();

    std::vector<std::uint64_t> slots_;  // 0 marks a free slot
    std::size_t size_ = 0;
};

}  // namespace tessarin::canon
