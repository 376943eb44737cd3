// Fontconfig asked as cairo's toy font interface asks it: the family name, the configuration's
// substitutions, the best match.
#include "print/fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

namespace tessarin::print {

bool font_family_installed(const char* family) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (wanted == nullptr) return false;
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    bool same = false;
    FcChar8* found_family = nullptr;
    if (found != nullptr &&
        FcPatternGetString(found, FC_FAMILY, 0, &found_family) == FcResultMatch) {
        same = FcStrCmpIgnoreCase(found_family, reinterpret_cast<const FcChar8*>(family)) == 0;
    }
    if (found != nullptr) FcPatternDestroy(found);
    FcPatternDestroy(wanted);
    return same;
}

FontCaches::~FontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace tessarin::print
