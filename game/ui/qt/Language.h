#pragma once
// One language at a time: the game's texts are written in Czech and show as written under a
// Czech locale or none; every other locale gets them in English.

#include <QStringList>
#include <QTranslator>
#include <string>
#include <string_view>

namespace karuvo {

// The context under which the core's Czech texts are translated.
inline constexpr const char* kCoreTextContext = "Game";

// Whether the player's languages, most wanted first (QLocale::uiLanguages()), call for English:
// any language but Czech does; none at all ("C", "POSIX" or nothing) keeps the Czech.
bool wantsEnglish(const QStringList& uiLanguages);

// The core's text in the language installed now.
std::string translateCoreText(std::string_view czech);

// Holds the game's language while it is installed in the application: the English translation
// of the game's texts, or, for Czech, the system's Czech translation of Qt's own texts (the
// edit boxes' context menus, the standard buttons), so that these speak the game's language too.
class GameLanguage {
  public:
    // Installs English when `uiLanguages` call for it, else Qt's Czech texts where the system has
    // them (Debian: qt6-translations-l10n).
    explicit GameLanguage(const QStringList& uiLanguages);
    ~GameLanguage();
    GameLanguage(const GameLanguage&) = delete;
    GameLanguage& operator=(const GameLanguage&) = delete;

    bool isEnglish() const { return installed_; }
    // Whether Qt's own texts were found in Czech.
    bool hasQtTexts() const { return qtTextsInstalled_; }

  private:
    QTranslator english_;
    bool installed_ = false;
    QTranslator qtTexts_;
    bool qtTextsInstalled_ = false;
};

} // namespace karuvo
