#pragma once
// The installer's own messages, as Windows-1250 bytes like every text on the window seam.

namespace installer::texts {

inline constexpr const char* kErrorCaption = "ERROR";
// Followed by the line number.
inline constexpr const char* kLineError =
    "Chyba v na\xe8\xedt\xe1n\xed souboru install.ini na \xf8\xe1"
    "dku ";
inline constexpr const char* kScriptMissing =
    "Chyba v na\xe8\xedt\xe1n\xed souboru install.ini-soubor neexistuje,nebo je "
    "um\xedst\xecn v neaktu\xe1ln\xedm ares\xe1\xf8i";

} // namespace installer::texts
