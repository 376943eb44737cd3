// A program of someone else's, built against an installed Tessarin: answers the puzzle lines of
// standard input as the tools do, so that its output can be compared with theirs.
//   consumer solve | count | rate | canon   < puzzles
//   consumer error TEXT             the message of the error TEXT raises
#include <tessarin/tessarin.h>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string mode = argv[1];
    if (mode == "error") {
        try {
            tessarin::solve(argc > 2 ? argv[2] : "");
        } catch (const tessarin::Error& error) {
            std::cout << error.what() << '\n';
            return 0;
        }
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (mode == "solve") {
            const std::string completion = tessarin::solve(line);
            std::cout << (completion.empty() ? "no solution" : completion) << '\n';
        } else if (mode == "count") {
            std::cout << tessarin::count(line) << '\n';
        } else if (mode == "rate") {
            std::cout << tessarin::rate(line).line << '\n';
        } else if (mode == "canon") {
            std::cout << tessarin::canon(line) << '\n';
        } else {
            return 2;
        }
    }
    return std::cout.flush().good() ? 0 : 1;
}
