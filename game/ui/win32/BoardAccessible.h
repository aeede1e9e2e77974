#pragma once
// The board as a screen reader meets it on Windows: the view's client object through the
// standard accessibility interface (IAccessible, handed out for WM_GETOBJECT). Its children are
// simple elements, the 64 cards in reading order (child ids 1 to 64), the score panel (65) and the
// items that carry what the game announces (66 on, one per slot of the game's announcements, so
// that a reader finds each text where it was said however many follow), named with the game's
// own words, the same the Linux build speaks. `CardEvents` tells the reader what changed, as the
// events it listens for.

#include "board/Board.h"
#include "play/Game.h"

#include <array>
#include <oleacc.h>
#include <string>
#include <windows.h>

namespace karuvo {

inline constexpr LONG kFirstCardChild = 1;
inline constexpr LONG kPanelChild = kFirstCardChild + kBoardCells * kBoardCells;
inline constexpr LONG kAnnouncementChild = kPanelChild + 1;
inline constexpr LONG kLastChild = kAnnouncementChild + kAnnouncementSlots - 1;

inline constexpr LONG announcementChild(int slot) {
    return kAnnouncementChild + slot;
}

inline LONG cardChild(CellPos cell) {
    return kFirstCardChild + cell.row * kBoardCells + cell.column;
}

// What the accessible board reads from its view and asks of it.
class AccessibleBoardHost {
  public:
    virtual ~AccessibleBoardHost() = default;
    virtual HWND boardWindow() const = 0;
    // None while the view is being made or after it went.
    virtual const Game* boardGame() const = 0;
    virtual std::string boardText(const char* czech) const = 0;
    // A card's place on the screen, in screen pixels.
    virtual RECT cardOnScreen(CellPos cell) const = 0;
    virtual RECT panelOnScreen() const = 0;
    // The card under a point of the screen, if any.
    virtual bool cardAtScreenPoint(POINT point, CellPos& cell) const = 0;
    // Turns a card exactly as a click on it would.
    virtual void turnCard(CellPos cell) = 0;
};

// The COM object. A reader may hold it longer than the view lives: `disconnect` makes every
// later call answer that the object is gone.
class BoardAccessible final : public IAccessible {
  public:
    explicit BoardAccessible(AccessibleBoardHost& host);
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    void disconnect() { host_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: readers use the interface's methods directly; there is no type library.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  private:
    ~BoardAccessible() = default;
    // The host and game, or none once the view is gone.
    const Game* liveGame() const { return host_ ? host_->boardGame() : nullptr; }
    static bool isChild(const VARIANT& child);
    static CellPos cellOf(LONG child);
    std::string nameOf(LONG child) const;
    LONG stateOf(LONG child) const;
    RECT placeOf(LONG child) const;

    LONG references_ = 1;
    AccessibleBoardHost* host_;
};

// What the reader was last told of the cards and the panel; `update` compares the game with it
// and raises the events for what changed: a card's name (it turned, turned back or was taken;
// not the focused card turned face up, which the announcement says), its state (taken), the
// panel's text (scores, the player on turn), the focus moved on the board.
class CardEvents {
  public:
    void update(const Game& game, HWND window, bool boardFocused);
    void forget() { known_ = false; }

  private:
    struct Seen {
        CardShown shown = CardShown::FaceDown;
        int number = 0;
    };
    bool known_ = false;
    std::array<Seen, kBoardCells * kBoardCells> cards_{};
    std::string panel_;
    CellPos focus_{};
};

// The state a card shows a reader: focusable, focused while the board has the focus there,
// unavailable once taken.
LONG cardState(const Game& game, CellPos cell, bool boardFocused);

} // namespace karuvo
