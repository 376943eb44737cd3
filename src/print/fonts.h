// The pages' font through fontconfig: whether the family asked for is installed (else
// fontconfig quietly draws with another), and the release of cairo's and fontconfig's caches
// when a program is done with them, so that a leak checker sees only the program's own memory.
#pragma once

namespace tessarin::print {

// Whether fontconfig matches the family name with that family itself, not a stand-in.
bool font_family_installed(const char* family);

// Holds the font caches for its lifetime; when it goes, every cairo surface and context must
// be gone too.
class FontCaches {
  public:
    FontCaches() = default;
    ~FontCaches();
    FontCaches(const FontCaches&) = delete;
    FontCaches& operator=(const FontCaches&) = delete;
};

}  // namespace tessarin::print
