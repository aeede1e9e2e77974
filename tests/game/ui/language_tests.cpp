// One language at a time: Czech as written under a Czech locale or none, English under any
// other, and no visible text left untranslated.
#include "TestSupport.h"
#include "ui/qt/AboutDialog.h"
#include "ui/qt/App.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ResultDialog.h"
#include "ui/qt/SettingsDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <ostream>

namespace karuvo::testing {
namespace {

struct LocaleCase {
    const char* name;
    QStringList uiLanguages;
    bool english;
};

// Names the case in test output, where the default would print the bytes of the struct.
void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.name;
}

class Locales : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locales, ChooseCzechOrEnglish) {
    EXPECT_EQ(wantsEnglish(GetParam().uiLanguages), GetParam().english);
}

INSTANTIATE_TEST_SUITE_P(Languages, Locales,
                         ::testing::Values(LocaleCase{"none", {}, false},
                                           LocaleCase{"c", {"C"}, false},
                                           LocaleCase{"posix", {"POSIX"}, false},
                                           LocaleCase{"czech", {"cs-CZ", "cs"}, false},
                                           LocaleCase{"english", {"en-US"}, true},
                                           LocaleCase{"german", {"de-DE", "cs-CZ"}, true},
                                           LocaleCase{"czech_before_english", {"cs", "en"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every text a widget and its children show: titles, labels, buttons, menus and their prompts.
QStringList visibleTexts(QWidget& top) {
    QStringList texts{top.windowTitle()};
    for (QLabel* label : top.findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : top.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip() << button->accessibleName();
    for (QAction* action : top.findChildren<QAction*>()) {
        if (!action->associatedObjects().isEmpty())
            texts << action->text() << action->statusTip();
    }
    for (QMenu* menu : top.findChildren<QMenu*>())
        texts << menu->title();
    texts.removeAll(QString());
    return texts;
}

bool isCzechOnly(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() > 0x7F && c != QChar(0x2026))
            return true;
    }
    return false;
}

// Under English the whole program is English: no text shows a Czech letter.
TEST(Language, EnglishShowsNoCzechText) {
    const InEnglish english;
    RunningApp program(5);
    ASSERT_TRUE(program.started);
    App& app = *program.app;
    SettingsDialog settingsDialog(app.board()->game().CurrentSettings(), program.runner);
    AboutDialog about;
    ResultDialog result(QString::fromStdString(app.board()->game().PanelLines()[2]));

    QStringList shown;
    for (QWidget* window :
         std::initializer_list<QWidget*>{app.mainWindow(), &settingsDialog, &about, &result})
        shown << visibleTexts(*window);
    for (const std::string& line : app.board()->game().PanelLines())
        shown << QString::fromStdString(line);
    ASSERT_GT(shown.size(), 30);
    for (const QString& text : shown)
        EXPECT_FALSE(isCzechOnly(text)) << text.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("&Game")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Now playing: Player 1")));
}

// The game's own words in English: the result, the draw and the board's message.
TEST(Language, CoreTextsShowInEnglish) {
    const InEnglish english;
    EXPECT_EQ(translateCoreText("Vítězí "), "The winner is ");
    EXPECT_EQ(translateCoreText("Remíza!"), "A draw!");
    EXPECT_EQ(translateCoreText("Bitmapa nenalezena!"), "Bitmap not found!");
    EXPECT_EQ(translateCoreText("Hráč 2"), "Player 2");
}

// Without the English translation the texts are Czech as written.
TEST(Language, CzechIsTheTextAsWritten) {
    const GameLanguage none(QStringList{QStringLiteral("cs-CZ")});
    EXPECT_FALSE(none.isEnglish());
    EXPECT_EQ(translateCoreText("Vítězí "), "Vítězí ");
}

// Qt's own texts (an edit box's context menu) follow the game's language: Czech from the system's
// translations, English as Qt has them.
TEST(Language, QtsOwnTextsSpeakTheGamesLanguage) {
    const auto undo = [] { return QCoreApplication::translate("QLineEdit", "&Undo"); };
    {
        const GameLanguage czech(QStringList{QStringLiteral("cs-CZ")});
        ASSERT_TRUE(czech.hasQtTexts()) << "Qt's Czech texts missing (qt6-translations-l10n)";
        EXPECT_EQ(undo(), QStringLiteral("&Zpět"));
    }
    const InEnglish english;
    EXPECT_EQ(undo(), QStringLiteral("&Undo"));
}

// Every message in the English translation has a finished, non-empty translation.
TEST(Language, EnglishTranslationIsComplete) {
    QFile file(QStringLiteral(KARUVO_ENGLISH_TS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            EXPECT_TRUE(type.isEmpty()) << source.toStdString() << " is " << type.toStdString();
            EXPECT_FALSE(text.isEmpty()) << source.toStdString();
            ++messages;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 40);
}

} // namespace
} // namespace karuvo::testing
