/*
 * Picks a translator from the user's language list and keeps it installed for the life of a
 * GameLanguage. The constructor asks wantsEnglish and loads either the English texts or Qt's Czech
 * ones, not both; the destructor takes out what was installed. translateCoreText goes through the
 * application, so its answer depends on what is installed at the moment of the call.
 */
#include "ui/qt/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace karuvo {

namespace {

// The core's texts, named here so that lupdate takes them into the translations.
[[maybe_unused]] const char* const kCoreTexts[] = {
    QT_TRANSLATE_NOOP("Game", "Hráč 1"),
    QT_TRANSLATE_NOOP("Game", "Hráč 2"),
    QT_TRANSLATE_NOOP("Game", "Nyní hraje: "),
    QT_TRANSLATE_NOOP("Game", "Vítězí "),
    QT_TRANSLATE_NOOP("Game", "Remíza!"),
    QT_TRANSLATE_NOOP("Game", "Bitmapa nenalezena!"),
    QT_TRANSLATE_NOOP("Game", "Error loading bitmap"),
    QT_TRANSLATE_NOOP("Game", "%1 otáčí kartu %2 (řádek %3, sloupec %4)."),
    QT_TRANSLATE_NOOP("Game", "%1 bere pár, karta %2."),
    QT_TRANSLATE_NOOP("Game", "%1 nenachází pár, karty se otáčejí zpět."),
    QT_TRANSLATE_NOOP("Game", "Okraj hrací plochy."),
    QT_TRANSLATE_NOOP("Game", "Skóre: %1 %2, %3 %4."),
    QT_TRANSLATE_NOOP("Game", "Zbývá párů: %1."),
    QT_TRANSLATE_NOOP("Game", "Žádná karta není otočená."),
    QT_TRANSLATE_NOOP("Game", "Otočené karty: "),
    QT_TRANSLATE_NOOP("Game", "karta %1 (řádek %2, sloupec %3)"),
    QT_TRANSLATE_NOOP("Game", "řádek %1, sloupec %2"),
    QT_TRANSLATE_NOOP("Game", "%1, otočená, karta %2"),
    QT_TRANSLATE_NOOP("Game", "%1, odebraná"),
    QT_TRANSLATE_NOOP("Game", "%1, rubem nahoru"),
    QT_TRANSLATE_NOOP("Game", "Hrací plocha"),
    QT_TRANSLATE_NOOP("Game", "Otočit"),
};

} // namespace

bool wantsEnglish(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return false;
    const QString first = uiLanguages.first();
    if (first.isEmpty() || first == QLatin1String("C") || first == QLatin1String("POSIX"))
        return false;
    const QLocale locale(first);
    // Only the first entry decides. A name QLocale does not know becomes the C locale and keeps
    // the Czech: "en_US" gives true, "cs_CZ" false.
    return locale.language() != QLocale::Czech && locale.language() != QLocale::C;
}

std::string translateCoreText(std::string_view czech) {
    // A view need not end in a null, which translate() relies on, hence the copy.
    const std::string source(czech);
    // A text without a translation comes back unchanged, which is how the Czech shows as written.
    return QCoreApplication::translate(kCoreTextContext, source.c_str()).toStdString();
}

// Qt's own texts are English as built; the Czech ones come from the system's translations.
GameLanguage::GameLanguage(const QStringList& uiLanguages) {
    if (!wantsEnglish(uiLanguages)) {
        // Installed only if the load worked; otherwise the flag stays false and Qt's texts stay
        // English.
        qtTextsInstalled_ =
            qtTexts_.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(&qtTexts_);
        return;
    }
    installed_ = english_.load(QStringLiteral(":/i18n/karuvo_en.qm")) &&
                 QCoreApplication::installTranslator(&english_);
}

GameLanguage::~GameLanguage() {
    // The application keeps bare pointers to these members, so they leave it before they are
    // destroyed.
    if (installed_)
        QCoreApplication::removeTranslator(&english_);
    if (qtTextsInstalled_)
        QCoreApplication::removeTranslator(&qtTexts_);
}

} // namespace karuvo
