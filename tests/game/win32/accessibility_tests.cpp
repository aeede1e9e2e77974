// Karuvo.exe's board as a screen reader meets it: the view's object through the standard
// accessibility interface, asked as a reader asks (AccessibleObjectFromWindow), and the events a
// reader listens for, caught by an out-of-context event hook while the test pumps messages.
#include "TestSupport.h"
#include "play/TimeSeededRandom.h"
#include "ui/win32/BoardAccessible.h"
#include "ui/win32/MainFrame.h"
#include "ui/win32/RegistrySettingsStore.h"
#include "ui/win32/Win32Pictures.h"
#include "ui/win32/resource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <oleacc.h>
#include <string>
#include <vector>

namespace karuvo::test {
namespace {

constexpr const wchar_t* kTestKey = L"Software\\Karuvo by Vandrel\\KaruvoAccessibilityTest";
const LANGID kCzech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);
const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The item of the latest announcement: each is said on the item of its own slot.
LONG lastSaid(const Game& game) {
    return announcementChild(game.Said().LastSlot());
}

// An event as a reader's hook gets it.
struct Heard {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
    bool operator==(const Heard&) const = default;
};

std::vector<Heard> heard;

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
    heard.push_back({event, window, object, child});
}

// The board's object as a reader holds it: released when done.
class Reader {
  public:
    explicit Reader(HWND view) {
        void* object = nullptr;
        result_ =
            AccessibleObjectFromWindow(view, DWORD(OBJID_CLIENT), __uuidof(IAccessible), &object);
        board_ = static_cast<IAccessible*>(object);
    }
    ~Reader() {
        if (board_)
            board_->Release();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    HRESULT result() const { return result_; }
    IAccessible& board() const { return *board_; }

    static VARIANT child(LONG id) {
        VARIANT variant;
        VariantInit(&variant);
        variant.vt = VT_I4;
        variant.lVal = id;
        return variant;
    }
    std::wstring name(LONG id) const {
        BSTR text = nullptr;
        if (FAILED(board_->get_accName(child(id), &text)) || !text)
            return L"(none)";
        std::wstring copy(text, SysStringLen(text));
        SysFreeString(text);
        return copy;
    }
    LONG role(LONG id) const {
        return numberOf([&](VARIANT* out) { return board_->get_accRole(child(id), out); });
    }
    LONG state(LONG id) const {
        return numberOf([&](VARIANT* out) { return board_->get_accState(child(id), out); });
    }
    LONG focus() const {
        return numberOf([&](VARIANT* out) { return board_->get_accFocus(out); });
    }
    RECT location(LONG id) const {
        LONG left = 0, top = 0, width = 0, height = 0;
        board_->accLocation(&left, &top, &width, &height, child(id));
        return {left, top, left + width, top + height};
    }

  private:
    template <class Ask> static LONG numberOf(Ask ask) {
        VARIANT out;
        VariantInit(&out);
        if (ask(&out) != S_OK || out.vt != VT_I4)
            return -1;
        return out.lVal;
    }

    HRESULT result_ = E_FAIL;
    IAccessible* board_ = nullptr;
};

std::wstring wide(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    text.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()),
                                                text.data(), int(text.size()))));
    return text;
}

class ScreenReader : public FrameTest {
  protected:
    ScreenReader() : FrameTest(kTestKey) {}
    void SetUp() override {
        CoInitialize(nullptr);
        FrameTest::SetUp();
        store_.writeInt("Game", "Speed", 300);
        heard.clear();
        hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, onEvent, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT);
    }
    void TearDown() override {
        UnhookWinEvent(hook_);
        FrameTest::TearDown();
        CoUninitialize();
    }
    // Waits until the reader's hook has heard `event` for `child` of the board, among the
    // events from the `since`th on.
    bool hears(DWORD event, LONG child, std::size_t since = 0) {
        const Heard wanted{event, view(), OBJID_CLIENT, child};
        return pumpUntil([&] {
            return std::find(heard.begin() + std::ptrdiff_t(std::min(since, heard.size())),
                             heard.end(), wanted) != heard.end();
        });
    }

    HWINEVENTHOOK hook_ = nullptr;
};

// Each card a child with the Linux build's words, in the language Karuvo.exe picked its texts in,
// then the panel's lines and the announcements' item.
TEST_F(ScreenReader, BoardHasACardPerCellThePanelAndTheAnnouncementsInTheUsersLanguage) {
    struct Case {
        LANGID language;
        std::wstring board;
        std::wstring firstCard;
        std::wstring lastCard;
        std::wstring panel;
    };
    for (const Case& c :
         {Case{kCzech, L"Hrac\u00ed plocha", L"\u0159\u00e1dek 1, sloupec 1, rubem nahoru",
               L"\u0159\u00e1dek 8, sloupec 8, rubem nahoru",
               L"Hr\u00e1\u010d 1: 0\nHr\u00e1\u010d 2: 0\nNyn\u00ed hraje: Hr\u00e1\u010d 1"},
          Case{kEnglish, L"Board", L"row 1, column 1, face down", L"row 8, column 8, face down",
               L"Player 1: 0\nPlayer 2: 0\nNow playing: Player 1"}}) {
        useLanguage(c.language);
        start();
        const Reader reader(view());
        ASSERT_EQ(reader.result(), S_OK);
        LONG children = 0;
        EXPECT_EQ(reader.board().get_accChildCount(&children), S_OK);
        EXPECT_EQ(children, 65 + kAnnouncementSlots); // the cards, the panel, the announcements
        EXPECT_EQ(reader.name(CHILDID_SELF), c.board);
        EXPECT_EQ(reader.name(cardChild({0, 0})), c.firstCard);
        EXPECT_EQ(reader.name(cardChild({7, 7})), c.lastCard);
        EXPECT_EQ(reader.name(kPanelChild), c.panel);
        EXPECT_EQ(reader.role(cardChild({3, 2})), ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(reader.role(kPanelChild), ROLE_SYSTEM_STATICTEXT);
        for (int slot = 0; slot < kAnnouncementSlots; ++slot)
            EXPECT_EQ(reader.role(announcementChild(slot)), ROLE_SYSTEM_ALERT);
        // Every card named as the game words it, place by place.
        for (std::uint8_t row = 0; row < kBoardCells; ++row)
            for (std::uint8_t column = 0; column < kBoardCells; ++column)
                EXPECT_EQ(reader.name(cardChild({column, row})),
                          wide(game().CardName({column, row})));
        frame_.reset();
    }
}

// A card turned and turned back, a pair taken: the reader hears each card's name change, the
// taken cards' state change, the panel's new score and what the game announces.
TEST_F(ScreenReader, TurnsMissesAndPairsAreHeardAsEvents) {
    start();
    const Reader reader(view());
    ASSERT_EQ(reader.result(), S_OK);
    const auto pairs = pairsOn(game().GetBoard());
    const auto [first, twin] = pairs.begin()->second;
    const CellPos other = std::next(pairs.begin())->second.first;
    const std::wstring number =
        std::to_wstring(game().GetBoard().Cell(first.column, first.row) + 1);

    // A miss: both cards turn, then back.
    click(first);
    ASSERT_TRUE(hears(EVENT_OBJECT_NAMECHANGE, cardChild(first)));
    EXPECT_EQ(reader.name(cardChild(first)), wide(game().CardName(first)));
    EXPECT_NE(reader.name(cardChild(first)).find(L"oto\u010den\u00e1, karta " + number),
              std::wstring::npos);
    ASSERT_TRUE(hears(EVENT_SYSTEM_ALERT, lastSaid(game())));
    EXPECT_EQ(reader.name(lastSaid(game()))
                  .rfind(L"Hr\u00e1\u010d 1 ot\u00e1\u010d\u00ed kartu " + number + L" (", 0),
              0u);
    std::size_t mark = heard.size();
    click(other);
    ASSERT_TRUE(hears(EVENT_OBJECT_NAMECHANGE, cardChild(first), mark)); // turned back
    EXPECT_TRUE(reader.name(cardChild(first)).ends_with(L"rubem nahoru"));
    EXPECT_TRUE(reader.name(cardChild(other)).ends_with(L"rubem nahoru"));
    EXPECT_EQ(reader.name(kPanelChild),
              L"Hr\u00e1\u010d 1: 0\nHr\u00e1\u010d 2: 0\nNyn\u00ed hraje: Hr\u00e1\u010d 2");

    // A pair taken by the second player.
    mark = heard.size();
    click(first);
    click(twin);
    ASSERT_TRUE(pumpUntil([&] { return game().Score(1) == 1; }));
    for (const CellPos cell : {first, twin}) {
        ASSERT_TRUE(hears(EVENT_OBJECT_STATECHANGE, cardChild(cell), mark));
        EXPECT_TRUE(reader.state(cardChild(cell)) & STATE_SYSTEM_UNAVAILABLE);
        EXPECT_TRUE(reader.name(cardChild(cell)).ends_with(L", odebran\u00e1"));
    }
    EXPECT_FALSE(reader.state(cardChild(other)) & STATE_SYSTEM_UNAVAILABLE);
    ASSERT_TRUE(hears(EVENT_OBJECT_NAMECHANGE, kPanelChild, mark));
    EXPECT_EQ(reader.name(kPanelChild),
              L"Hr\u00e1\u010d 1: 0\nHr\u00e1\u010d 2: 1\nNyn\u00ed hraje: Hr\u00e1\u010d 2");
    ASSERT_TRUE(hears(EVENT_SYSTEM_ALERT, lastSaid(game()), mark));
    EXPECT_EQ(reader.name(lastSaid(game())),
              L"Hr\u00e1\u010d 2 bere p\u00e1r, karta " + number +
                  L". Sk\u00f3re: Hr\u00e1\u010d 1 0, Hr\u00e1\u010d 2 1. Nyn\u00ed hraje: "
                  L"Hr\u00e1\u010d 2.");
}

// What a reader does itself: turn a card by its default action, find the card under a point,
// follow the keyboard's focus on the board.
TEST_F(ScreenReader, ReaderTurnsCardsFindsThemByPointAndFollowsTheFocus) {
    start();
    const Reader reader(view());
    ASSERT_EQ(reader.result(), S_OK);
    const CellPos cell{5, 3};
    const RECT place = reader.location(cardChild(cell));
    EXPECT_EQ(place.right - place.left, kCardSize);
    EXPECT_EQ(place.bottom - place.top, kCardSize);
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(reader.board().accHitTest((place.left + place.right) / 2,
                                        (place.top + place.bottom) / 2, &hit),
              S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, cardChild(cell));

    EXPECT_EQ(reader.board().accDoDefaultAction(Reader::child(cardChild(cell))), S_OK);
    EXPECT_EQ(game().Turned(), 1);
    EXPECT_EQ(reader.name(cardChild(cell)), wide(game().CardName(cell)));
    EXPECT_TRUE(hears(EVENT_OBJECT_NAMECHANGE, cardChild(cell)));

    SetFocus(view());
    ASSERT_TRUE(hears(EVENT_OBJECT_FOCUS, cardChild({0, 0})));
    SendMessageW(view(), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_TRUE(hears(EVENT_OBJECT_FOCUS, cardChild({1, 0})));
    EXPECT_EQ(reader.focus(), cardChild({1, 0}));
    EXPECT_TRUE(reader.state(cardChild({1, 0})) & STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(reader.state(cardChild({0, 0})) & STATE_SYSTEM_FOCUSED);
}

// A card turned by a key is said once, by the game's announcement: the focused card's name
// change would make a reader say it again. After a dialog the reader is told the focused card.
TEST_F(ScreenReader, KeyTurnedCardIsSaidOnceAndTheFocusedCardAfterADialog) {
    start();
    SetFocus(view());
    ASSERT_TRUE(hears(EVENT_OBJECT_FOCUS, cardChild({0, 0})));
    std::size_t mark = heard.size();
    SendMessageW(view(), WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(hears(EVENT_SYSTEM_ALERT, lastSaid(game()), mark));
    // The focus event comes from the step after the turn's, so the turn's events are all in.
    SendMessageW(view(), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_TRUE(hears(EVENT_OBJECT_FOCUS, cardChild({1, 0}), mark));
    const Heard nameChange{EVENT_OBJECT_NAMECHANGE, view(), OBJID_CLIENT, cardChild({0, 0})};
    EXPECT_EQ(std::count(heard.begin() + std::ptrdiff_t(mark), heard.end(), nameChange), 0);

    mark = heard.size();
    DialogDriver driver;
    driver.then(L"Nastaven\u00ed", [&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    SendMessageW(frame_->handle(), WM_COMMAND, ID_SETTINGS, 0);
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(hears(EVENT_OBJECT_FOCUS, cardChild({1, 0}), mark));
    EXPECT_EQ(GetFocus(), view());
}

// The state read out on demand: a menu item and Ctrl+I, in the user's language, and what the
// reader hears is the whole state of a fresh game.
TEST_F(ScreenReader, ReadStateCommandSpeaksTheWholeStateInTheUsersLanguage) {
    struct Case {
        LANGID language;
        std::wstring menuItem;
        std::wstring spoken;
    };
    for (const Case& c :
         {Case{kCzech, L"&P\u0159e\u010d\u00edst stav hry\tCtrl+I",
               L"Sk\u00f3re: Hr\u00e1\u010d 1 0, Hr\u00e1\u010d 2 0. Nyn\u00ed hraje: "
               L"Hr\u00e1\u010d 1. Zb\u00fdv\u00e1 p\u00e1r\u016f: 32. \u017d\u00e1dn\u00e1 "
               L"karta nen\u00ed oto\u010den\u00e1."},
          Case{kEnglish, L"&Read Game State\tCtrl+I",
               L"Score: Player 1 0, Player 2 0. Now playing: Player 1. Pairs left: 32. No card "
               L"is face up."}}) {
        useLanguage(c.language);
        start();
        const Reader reader(view());
        ASSERT_EQ(reader.result(), S_OK);

        wchar_t item[64] = {};
        GetMenuStringW(GetMenu(frame_->handle()), ID_READ_STATE, item, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::wstring(item), c.menuItem);

        const std::size_t mark = heard.size();
        SendMessageW(frame_->handle(), WM_COMMAND, ID_READ_STATE, 0);
        ASSERT_TRUE(hears(EVENT_SYSTEM_ALERT, lastSaid(game()), mark));
        EXPECT_EQ(reader.name(lastSaid(game())), c.spoken);
        frame_.reset();
    }

    // Ctrl+I reaches the command through the frame's accelerators.
    const HACCEL table =
        LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    std::vector<ACCEL> keys(std::size_t(CopyAcceleratorTableW(table, nullptr, 0)));
    CopyAcceleratorTableW(table, keys.data(), int(keys.size()));
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const ACCEL& key) {
        return key.key == 'I' && key.cmd == ID_READ_STATE &&
               (key.fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT)) == (FVIRTKEY | FCONTROL);
    }));
}

// A reader may keep the object after the window is gone: it then answers that, without touching
// the game that went with the window.
TEST_F(ScreenReader, ObjectKeptAfterTheWindowWentSaysItIsGone) {
    start();
    const Reader reader(view());
    ASSERT_EQ(reader.result(), S_OK);
    frame_.reset();
    BSTR name = nullptr;
    EXPECT_EQ(reader.board().get_accName(Reader::child(cardChild({0, 0})), &name),
              CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(reader.board().accDoDefaultAction(Reader::child(cardChild({0, 0}))),
              CO_E_OBJNOTCONNECTED);
}

} // namespace
} // namespace karuvo::test
