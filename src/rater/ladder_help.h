// The paragraph of the tool's help that says which techniques each level needs, written from
// the ladder table so that it always lists the ladder the rater climbs.
#pragma once

#include <cstddef>
#include <string>

namespace tessarin::rater {

// "Levels: easy needs singles only; medium also ...; hard also ....\n", wrapped into lines of at
// most width characters.
std::string levels_help(std::size_t width);

}  // namespace tessarin::rater
