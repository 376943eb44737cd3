// The rater's rating and steps turned into the library's plain structs, in one place.
#pragma once

#include <vector>

#include "rater/ladder.h"
#include "tessarin/tessarin.h"

namespace tessarin::api {

Rating plain_rating(const rater::Rating& rating, const std::vector<rater::Step>& trace);

}  // namespace tessarin::api
