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

// Holds the English translation while it is installed in the application.
class GameLanguage {
  public:
    // Installs English when `uiLanguages` call for it.
    explicit GameLanguage(const QStringList& uiLanguages);
    ~GameLanguage();
    GameLanguage(const GameLanguage&) = delete;
    GameLanguage& operator=(const GameLanguage&) = delete;

    bool isEnglish() const { return installed_; }

  private:
    QTranslator english_;
    bool installed_ = false;
};

} // namespace karuvo
