/*
 * Turns the game's Czech texts into English by asking the string resources for their language on
 * each call and, for "en", searching a table fixed at compile time.
 */
#include "ui/win32/Language.h"

#include "ui/win32/WideText.h"
#include "ui/win32/resource.h"

#include <algorithm>
#include <iterator>

namespace karuvo {

namespace {

struct CatalogueEntry {
    std::string_view czech;
    std::string_view english;
};

// Made when building from the Linux build's translation (game/res/i18n/windows_texts.cmake).
constexpr CatalogueEntry kEnglish[] = {
#include "catalogue_en.inc"
};

} // namespace

std::wstring ResourceLanguage(HINSTANCE instance) {
    return LoadResourceString(instance, IDS_UI_LANGUAGE);
}

std::string TextInResourceLanguage(HINSTANCE instance, std::string_view czech) {
    if (ResourceLanguage(instance) != L"en")
        return std::string(czech);
    // The Czech text is the key and must match byte for byte, so one changed letter or space
    // leaves it untranslated; of duplicate entries the first wins.
    const auto found =
        std::find_if(std::begin(kEnglish), std::end(kEnglish),
                     [&](const CatalogueEntry& entry) { return entry.czech == czech; });
    return std::string(found == std::end(kEnglish) ? czech : found->english);
}

} // namespace karuvo
