// The players' default names in each player's language, and what a screen reader is told.
#include "GameFixture.h"

#include <array>
#include <string>
#include <vector>

namespace karuvo::testing {
namespace {

const std::map<std::string, std::string> kEnglish{
    {"Hráč 1", "Player 1"},
    {"Hráč 2", "Player 2"},
    {"Nyní hraje: ", "Now playing: "},
    {"Vítězí ", "The winner is "},
    {"%1 otáčí kartu %2 (řádek %3, sloupec %4).", "%1 turns card %2 (row %3, column %4)."},
    {"%1 bere pár, karta %2.", "%1 takes the pair, card %2."},
    {"Skóre: %1 %2, %3 %4.", "Score: %1 %2, %3 %4."},
    {"Zbývá párů: %1.", "Pairs left: %1."},
    {"Žádná karta není otočená.", "No card is face up."},
    {"Otočené karty: ", "Face up: "},
    {"karta %1 (řádek %2, sloupec %3)", "card %1 (row %2, column %3)"},
    {"řádek %1, sloupec %2", "row %1, column %2"},
    {"%1, otočená, karta %2", "%1, turned, card %2"},
    {"%1, odebraná", "%1, taken"},
    {"%1, rubem nahoru", "%1, face down"},
    {"%1 nenachází pár, karty se otáčejí zpět.", "%1 finds no pair; the cards turn back."},
    {"Okraj hrací plochy.", "Edge of the board."},
};

class DefaultNames : public GameFixture {
  protected:
    // A run of the game in English or Czech on the settings store as it is now, ended.
    Game& StartRun(bool english) {
        game.reset();
        window.english = english ? kEnglish : std::map<std::string, std::string>{};
        MakeGame();
        return *game;
    }
    void EndRun() { game.reset(); }
};

// A first run in one language must not leave the other language's names for the next run.
TEST_F(DefaultNames, StoredAsWrittenShownInTheLanguageOfEachRun) {
    struct Case {
        bool firstEnglish;
        bool secondEnglish;
        std::string shownSecond;
    };
    for (const Case& c :
         {Case{true, false, "Nyní hraje: Hráč 1"}, Case{false, true, "Now playing: Player 1"},
          Case{true, true, "Now playing: Player 1"}}) {
        EndRun();
        settings.values.clear();
        StartRun(c.firstEnglish);
        EndRun();
        EXPECT_EQ(settings.values["Game/Name1"], "Hráč 1");
        EXPECT_EQ(settings.values["Game/Name2"], "Hráč 2");
        EXPECT_EQ(StartRun(c.secondEnglish).PanelLines()[2], c.shownSecond);
        EndRun();
    }
}

TEST_F(DefaultNames, TypedNamesShowAsTypedInEitherLanguage) {
    // "Player 1" stored by an earlier version is a name like any other: it shows as it is.
    for (const std::string typed : {"Alena", "Player 1", "Hráč 1 "}) {
        for (const bool english : {false, true}) {
            EndRun();
            settings.values["Game/Name1"] = typed;
            Game& run = StartRun(english);
            EXPECT_EQ(run.ShownName(0), typed) << english;
            EXPECT_EQ(run.PanelLines()[0], typed + ": 0");
            EndRun();
        }
    }
}

TEST_F(DefaultNames, SettingsDialogShowsThemTranslatedAndKeepsThemDefault) {
    Game& run = StartRun(true);
    Settings values = run.CurrentSettings();
    EXPECT_EQ(values.name1, "Player 1");
    EXPECT_EQ(values.name2, "Player 2");
    values.name2 = "Ota";
    run.ApplySettings(values); // name 1 left as shown
    EXPECT_EQ(run.Name(0), "Hráč 1");
    EXPECT_EQ(run.Name(1), "Ota");
    EndRun();
    EXPECT_EQ(settings.values["Game/Name1"], "Hráč 1");
    EXPECT_EQ(settings.values["Game/Name2"], "Ota");
}

TEST_F(DefaultNames, WinnerIsNamedInThePlayersLanguage) {
    StartRun(true);
    for (int pair = 0; pair < kPairs; ++pair) {
        TakePair();
    }
    EXPECT_EQ(window.results, Log{"The winner is Player 1"});
}

class Voice : public GameFixture {
  protected:
    // The cells of two different pairs, and the card number each shows.
    std::pair<CellPos, CellPos> TwoCellsOfDifferentPairs() const {
        const auto pairs = PairsOnBoard(game->GetBoard());
        return {pairs.begin()->second.first, std::next(pairs.begin())->second.first};
    }
    std::string Number(CellPos cell) const {
        return std::to_string(game->GetBoard().Cell(cell.column, cell.row) + 1);
    }
    static std::string Place(CellPos cell) {
        return "řádek " + std::to_string(cell.row + 1) + ", sloupec " +
               std::to_string(cell.column + 1);
    }
};

TEST_F(Voice, CardsTurnedByClickAreSaidWithPlaceAndNumber) {
    const auto [first, second] = TwoCellsOfDifferentPairs();
    Click(first);
    Click(first); // the same card again turns nothing
    Click(second);
    Click(first); // while waiting nothing turns
    EXPECT_EQ(window.announcements,
              Log({"Hráč 1 otáčí kartu " + Number(first) + " (" + Place(first) + ").",
                   "Hráč 1 otáčí kartu " + Number(second) + " (" + Place(second) + ")."}));
}

// The keyboard's player hears the face of the card the key turned, once, as after a click.
TEST_F(Voice, CardTurnedByTheKeyboardIsSaidOnceLikeAClick) {
    const CellPos cell{0, 0};
    game->OnTurnFocusedCard();
    game->OnTurnFocusedCard(); // the same card again turns nothing
    EXPECT_EQ(game->Turned(), 1);
    EXPECT_EQ(window.announcements,
              Log{"Hráč 1 otáčí kartu " + Number(cell) + " (" + Place(cell) + ")."});
}

// A key that cannot move the focus further says so; one that moves it says nothing itself (the
// shell tells the reader where the focus went).
TEST_F(Voice, KeyAtTheEdgeOfTheBoardSaysSo) {
    for (const FocusMove move : {FocusMove::Left, FocusMove::Up, FocusMove::RowStart,
                                 FocusMove::ColumnTop, FocusMove::BoardStart}) {
        window.announcements.clear();
        game->MoveFocus(move);
        EXPECT_EQ(game->Focus(), (CellPos{0, 0}));
        EXPECT_EQ(window.announcements, Log{"Okraj hrací plochy."}) << int(move);
    }
    window.announcements.clear();
    game->MoveFocus(FocusMove::Right);
    EXPECT_EQ(game->Focus(), (CellPos{1, 0}));
    EXPECT_TRUE(window.announcements.empty());
}

// A reader reads an announcement some time after it was made; each stays in a slot of its own
// until every other slot has been used again, so none is read in place of another.
TEST(Announcements, EachTextStaysInItsSlotUntilEverySlotWasUsedAgain) {
    Announcements said;
    std::vector<int> slots;
    for (int i = 0; i <= kAnnouncementSlots; ++i) {
        slots.push_back(said.Add("text " + std::to_string(i)));
        EXPECT_EQ(said.LastSlot(), slots.back());
    }
    for (int i = 1; i <= kAnnouncementSlots; ++i)
        EXPECT_EQ(said.Text(slots[std::size_t(i)]), "text " + std::to_string(i));
    EXPECT_EQ(slots.front(), slots.back());
}

TEST_F(Voice, PairTakenSaysWhoTheScoreAndWhoPlays) {
    const auto pair = PairsOnBoard(game->GetBoard()).begin()->second;
    const std::string number = Number(pair.first);
    Click(pair.first);
    Click(pair.second);
    window.announcements.clear();
    Tick();
    EXPECT_EQ(window.announcements, Log{"Hráč 1 bere pár, karta " + number +
                                        ". Skóre: Hráč 1 1, Hráč 2 0. Nyní hraje: Hráč 1."});
}

// The cards turn back without a picture changing under the focus: the miss itself is said.
TEST_F(Voice, MissSaysWhoMissedAndWhoPlaysNow) {
    Miss();
    EXPECT_EQ(Tail(window.announcements, 1),
              Log{"Hráč 1 nenachází pár, karty se otáčejí zpět. Nyní hraje: Hráč 2."});
}

TEST_F(Voice, ComputersCardsAreSaidInTheLanguageOfTheGame) {
    window.english = kEnglish;
    PortableRand generator(7); // the computer draws until it finds two cards on the board
    random.fallback = [&] { return generator(); };
    Settings values = game->CurrentSettings();
    values.computer = true;
    game->ApplySettings(values);
    Miss();
    // The computer's move comes in the timer event that passed it the turn.
    ASSERT_EQ(game->Turned(), 2);
    const CellPos a = game->Pick(0);
    const CellPos b = game->Pick(1);
    const auto said = [&](CellPos cell) {
        return "Player 2 turns card " + Number(cell) + " (row " + std::to_string(cell.row + 1) +
               ", column " + std::to_string(cell.column + 1) + ").";
    };
    EXPECT_EQ(Tail(window.announcements, 3),
              Log({"Player 1 finds no pair; the cards turn back. Now playing: Player 2.", said(a),
                   said(b)}));
    // All three, said within the same moment, stay readable in the slots they were said in.
    const int last = game->Said().LastSlot();
    for (int back = 0; back < 3; ++back) {
        const int slot = (last - back + kAnnouncementSlots) % kAnnouncementSlots;
        EXPECT_EQ(game->Said().Text(slot),
                  window.announcements[window.announcements.size() - 1 - std::size_t(back)]);
    }
}

TEST_F(Voice, StateOnRequestNamesScoreTurnPairsLeftAndCardsFaceUp) {
    TakePair();
    EXPECT_EQ(game->DescribeState(), "Skóre: Hráč 1 1, Hráč 2 0. Nyní hraje: Hráč 1. Zbývá párů: "
                                     "31. Žádná karta není otočená.");
    const auto [first, second] = TwoCellsOfDifferentPairs();
    Click(first);
    EXPECT_EQ(game->DescribeState(), "Skóre: Hráč 1 1, Hráč 2 0. Nyní hraje: Hráč 1. Zbývá párů: "
                                     "31. Otočené karty: karta " +
                                         Number(first) + " (" + Place(first) + ").");
    Click(second);
    window.english = kEnglish;
    window.announcements.clear();
    game->OnReadState();
    const auto card = [&](CellPos cell) {
        return "card " + Number(cell) + " (row " + std::to_string(cell.row + 1) + ", column " +
               std::to_string(cell.column + 1) + ")";
    };
    EXPECT_EQ(
        window.announcements,
        Log{"Score: Player 1 1, Player 2 0. Now playing: Player 1. Pairs left: 31. Face up: " +
            card(first) + ", " + card(second) + "."});
}

// The names both shells give the cards: the place, then face down, the number face up, or taken.
TEST_F(Voice, CardNamesSayPlaceAndWhatTheCardShowsInEitherLanguage) {
    const auto pair = PairsOnBoard(game->GetBoard()).begin()->second;
    const CellPos untouched = TwoCellsOfDifferentPairs().second; // of another pair
    Click(pair.first);
    const std::string number = Number(pair.first);
    struct Case {
        CellPos cell;
        std::string czech;
        std::string english;
    };
    const auto place = [](CellPos cell, const char* row, const char* column) {
        return std::string(row) + std::to_string(cell.row + 1) + column +
               std::to_string(cell.column + 1);
    };
    const auto both = [&](CellPos cell, const std::string& czechState,
                          const std::string& englishState) {
        return Case{cell, place(cell, "řádek ", ", sloupec ") + czechState,
                    place(cell, "row ", ", column ") + englishState};
    };
    const std::vector<Case> faceUpAndDown{
        both(pair.first, ", otočená, karta " + number, ", turned, card " + number),
        both(untouched, ", rubem nahoru", ", face down")};
    for (const Case& c : faceUpAndDown) {
        window.english = {};
        EXPECT_EQ(game->CardName(c.cell), c.czech);
        window.english = kEnglish;
        EXPECT_EQ(game->CardName(c.cell), c.english);
    }
    Click(pair.second);
    Tick();
    const Case taken = both(pair.first, ", odebraná", ", taken");
    window.english = {};
    EXPECT_EQ(game->CardName(taken.cell), taken.czech);
    window.english = kEnglish;
    EXPECT_EQ(game->CardName(taken.cell), taken.english);
}

TEST_F(Voice, PanelTextIsThePanelsLinesALineApart) {
    TakePair();
    const std::array<std::string, 3> lines = game->PanelLines();
    EXPECT_EQ(game->PanelText(), lines[0] + "\n" + lines[1] + "\n" + lines[2]);
    EXPECT_EQ(game->PanelText(), "Hráč 1: 1\nHráč 2: 0\nNyní hraje: Hráč 1");
}

TEST(FillIn, PutsArgumentsByNumberAndLeavesOtherPercentSigns) {
    struct Case {
        std::string pattern;
        std::string filled;
    };
    for (const Case& c :
         {Case{"%1 a %2", "A a B"}, Case{"%2, %1", "B, A"}, Case{"100 % %1", "100 % A"},
          Case{"%3%", "%3%"}, Case{"%", "%"}, Case{"%1%1", "AA"}}) {
        EXPECT_EQ(FillIn(c.pattern, {"A", "B"}), c.filled) << c.pattern;
    }
}

} // namespace
} // namespace karuvo::testing
