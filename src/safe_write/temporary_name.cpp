// Random temporary names, from the kernel's entropy or, before there is any, from the clock.
#include "safe_write/temporary_name.h"

#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <ctime>

namespace tessarin {

std::string temporary_name(const std::string& directory, std::string_view stem) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 6> random{};
    if (getrandom(random.data(), random.size(), GRND_NONBLOCK) !=
        static_cast<ssize_t>(random.size())) {
        // No entropy yet: the clock and the process still make clashes unlikely.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        auto mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                     (static_cast<unsigned long long>(getpid()) << 20U);
        for (unsigned char& c : random) {
            c = static_cast<unsigned char>(mixed);
            mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
            c ^= static_cast<unsigned char>(mixed >> 56U);
        }
    }
    std::string name = directory;
    name += stem;
    for (const unsigned char c : random) name += kAlphabet[c % kAlphabet.size()];
    return name;
}

}  // namespace tessarin
