// Answers as JSON lines: one object a puzzle, starting with the puzzle as it was read, so that
// a script can pair every answer with its puzzle.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "cli/puzzle_run.h"

namespace tessarin::cli {

// Keys stay in the order they were added.
using JsonObject = nlohmann::ordered_json;

// "puzzle": the givens as 81 digits, 0 for an empty cell; "candidates": for a puzzle that came
// with them, the 729 places of its candidate line; "fields": what followed the puzzle on its
// line, when anything did.
JsonObject puzzle_object(const InputPuzzle& puzzle);

// The object as one line. Text that is not UTF-8 (a file name, a field) has its bad bytes
// replaced rather than stopping the run.
void append_json_line(const JsonObject& object, std::string& output);

}  // namespace tessarin::cli
