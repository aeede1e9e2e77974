/*
 * Presents the board to screen readers through IAccessible as one object with numbered simple
 * children: the cards, then the panel, then the announcements. A query for a name, state or place
 * checks the child id, then that there is a live game, and only then turns the id into a cell or
 * text. CardEvents works the other way: it compares the game with what it saw last and raises
 * WinEvents carrying the same child ids, so that a reader knows what to ask for again. The two
 * halves therefore have to agree on the numbering.
 */
#include "ui/win32/BoardAccessible.h"

#include "ui/win32/WideText.h"

namespace karuvo {

namespace {

// Card ids fill the range from kFirstCardChild up to, but not including, the panel's id, so the
// numbering must keep the cards together ahead of the panel.
bool isCard(LONG child) {
    return child >= kFirstCardChild && child < kPanelChild;
}

HRESULT giveText(const std::string& text, BSTR* out) {
    if (!out)
        return E_INVALIDARG;
    // The caller owns the BSTR and frees it. Empty text still yields an allocated empty string, so
    // a null result means that memory ran out.
    const std::wstring wide = Wide(text);
    *out = SysAllocStringLen(wide.data(), UINT(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT noText(BSTR* out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    // S_FALSE is a success code: the property exists but has no value, which differs from the
    // error given for a bad child id.
    return S_FALSE;
}

// Also carries roles and states, which travel as VT_I4 like child ids. VariantInit does not free
// an earlier value, so `out` must not hold one that needs releasing.
void giveChild(LONG child, VARIANT* out) {
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = child;
}

} // namespace

// A taken card stays focusable and may carry the focus, so the unavailable flag is added to the
// others instead of replacing them.
LONG cardState(const Game& game, CellPos cell, bool boardFocused) {
    LONG state = STATE_SYSTEM_FOCUSABLE;
    if (boardFocused && game.Focus() == cell)
        state |= STATE_SYSTEM_FOCUSED;
    if (game.DescribeCard(cell).shown == CardShown::Taken)
        state |= STATE_SYSTEM_UNAVAILABLE;
    return state;
}

// The host is not owned. A client may keep its reference after the window has gone, so methods
// that need the board answer CO_E_OBJNOTCONNECTED once it is no longer there.
BoardAccessible::BoardAccessible(AccessibleBoardHost& host) : host_(&host) {}

// --- IUnknown ---------------------------------------------------------------------------------

HRESULT BoardAccessible::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so a single pointer serves all
    // three ids and the object keeps one COM identity.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG BoardAccessible::AddRef() {
    return ULONG(InterlockedIncrement(&references_));
}

ULONG BoardAccessible::Release() {
    // The count is kept in a local because no member may be read after `delete this`.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return ULONG(left);
}

// --- IDispatch --------------------------------------------------------------------------------

HRESULT BoardAccessible::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    // No type information is offered: the count is zero and the other IDispatch methods refuse, so
    // clients have to call IAccessible directly.
    return S_OK;
}

HRESULT BoardAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT BoardAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT BoardAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                UINT*) {
    return E_NOTIMPL;
}

// --- the tree ---------------------------------------------------------------------------------

bool BoardAccessible::isChild(const VARIANT& child) {
    // Only plain integer ids from CHILDID_SELF (0) to kLastChild pass. The type is tested first
    // because lVal has a meaning only for VT_I4.
    return child.vt == VT_I4 && child.lVal >= CHILDID_SELF && child.lVal <= kLastChild;
}

// Cards are numbered row by row: index 2 * kBoardCells + 1 is column 1 of row 2. Valid for card
// ids only, so callers rule out the others first.
CellPos BoardAccessible::cellOf(LONG child) {
    const LONG index = child - kFirstCardChild;
    return {std::uint8_t(index % kBoardCells), std::uint8_t(index / kBoardCells)};
}

// The window's own object is the parent, as for any client area.
HRESULT BoardAccessible::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_INVALIDARG;
    *parent = nullptr;
    if (!host_)
        return CO_E_OBJNOTCONNECTED;
    return AccessibleObjectFromWindow(host_->boardWindow(), DWORD(OBJID_WINDOW),
                                      __uuidof(IDispatch), reinterpret_cast<void**>(parent));
}

HRESULT BoardAccessible::get_accChildCount(LONG* count) {
    if (!count)
        return E_INVALIDARG;
    *count = kLastChild;
    return liveGame() ? S_OK : CO_E_OBJNOTCONNECTED;
}

// The children are simple elements, reached through this object with their ids.
HRESULT BoardAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    return isChild(child) ? S_FALSE : E_INVALIDARG;
}

// Callers must have checked both the id and liveGame(), which is dereferenced here untested. The
// cards come last, as what remains once the other ids are ruled out.
std::string BoardAccessible::nameOf(LONG child) const {
    const Game& game = *liveGame();
    if (child == CHILDID_SELF)
        return game.BoardName();
    if (child == kPanelChild)
        return game.PanelText();
    if (child >= kAnnouncementChild)
        return game.Said().Text(int(child - kAnnouncementChild));
    return game.CardName(cellOf(child));
}

HRESULT BoardAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!isChild(child))
        return E_INVALIDARG;
    if (!liveGame())
        return CO_E_OBJNOTCONNECTED;
    return giveText(nameOf(child.lVal), name);
}

HRESULT BoardAccessible::get_accValue(VARIANT child, BSTR* value) {
    return isChild(child) ? noText(value) : E_INVALIDARG;
}

HRESULT BoardAccessible::get_accDescription(VARIANT child, BSTR* description) {
    return isChild(child) ? noText(description) : E_INVALIDARG;
}

HRESULT BoardAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!isChild(child) || !role)
        return E_INVALIDARG;
    // The role follows from the id alone, so it can be answered without a live game.
    LONG value = ROLE_SYSTEM_PUSHBUTTON;
    if (child.lVal == CHILDID_SELF)
        value = ROLE_SYSTEM_CLIENT;
    else if (child.lVal == kPanelChild)
        value = ROLE_SYSTEM_STATICTEXT;
    else if (child.lVal >= kAnnouncementChild)
        value = ROLE_SYSTEM_ALERT;
    giveChild(value, role);
    return S_OK;
}

LONG BoardAccessible::stateOf(LONG child) const {
    const HWND window = host_->boardWindow();
    // GetFocus sees only the calling thread's message queue, so the answer is right only on the
    // window's own thread.
    const bool focused = GetFocus() == window;
    if (child == CHILDID_SELF)
        return STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
    if (isCard(child))
        return cardState(*liveGame(), cellOf(child), focused);
    return STATE_SYSTEM_READONLY;
}

HRESULT BoardAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!isChild(child) || !state)
        return E_INVALIDARG;
    if (!liveGame())
        return CO_E_OBJNOTCONNECTED;
    giveChild(stateOf(child.lVal), state);
    return S_OK;
}

HRESULT BoardAccessible::get_accHelp(VARIANT child, BSTR* help) {
    return isChild(child) ? noText(help) : E_INVALIDARG;
}

HRESULT BoardAccessible::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    if (file)
        *file = nullptr;
    if (topic)
        *topic = 0;
    return S_FALSE;
}

HRESULT BoardAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return isChild(child) ? noText(shortcut) : E_INVALIDARG;
}

HRESULT BoardAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    VariantInit(child);
    const Game* game = liveGame();
    if (!game)
        return CO_E_OBJNOTCONNECTED;
    // Without the keyboard focus the answer is S_FALSE and an empty variant. With it, the focused
    // card is named, not the board itself.
    if (GetFocus() != host_->boardWindow())
        return S_FALSE;
    giveChild(cardChild(game->Focus()), child);
    return S_OK;
}

HRESULT BoardAccessible::get_accSelection(VARIANT* children) {
    if (!children)
        return E_INVALIDARG;
    VariantInit(children);
    return S_FALSE;
}

HRESULT BoardAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!isChild(child))
        return E_INVALIDARG;
    if (!liveGame())
        return CO_E_OBJNOTCONNECTED;
    // Only a face-down card has an action to offer; face-up and taken cards answer like the panel,
    // with no text.
    if (!isCard(child.lVal) ||
        liveGame()->DescribeCard(cellOf(child.lVal)).shown != CardShown::FaceDown)
        return noText(action);
    return giveText(host_->boardText("Otočit"), action);
}

HRESULT BoardAccessible::accSelect(LONG, VARIANT) {
    return DISP_E_MEMBERNOTFOUND;
}

RECT BoardAccessible::placeOf(LONG child) const {
    if (isCard(child))
        return host_->cardOnScreen(cellOf(child));
    if (child == CHILDID_SELF) {
        RECT client{};
        GetClientRect(host_->boardWindow(), &client);
        // The rectangle is mapped as two points, its corners, from client to screen coordinates.
        MapWindowPoints(host_->boardWindow(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }
    return host_->panelOnScreen(); // the announcements speak for the panel, where they stand
}

HRESULT BoardAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                     VARIANT child) {
    if (!left || !top || !width || !height || !isChild(child))
        return E_INVALIDARG;
    if (!liveGame())
        return CO_E_OBJNOTCONNECTED;
    const RECT place = placeOf(child.lVal);
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
}

// Readers move through the cards by reading order; the board leaves the rest to the window.
HRESULT BoardAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end || !isChild(start))
        return E_INVALIDARG;
    VariantInit(end);
    // Zero stands for no move and fails the range test below, as do a step past kLastChild and one
    // back from the first card. Going forward from the last card leads on to the panel.
    LONG next = 0;
    if (start.lVal == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD)
        next = kFirstCardChild;
    else if (start.lVal == CHILDID_SELF && direction == NAVDIR_LASTCHILD)
        next = kLastChild;
    else if (start.lVal != CHILDID_SELF && direction == NAVDIR_NEXT)
        next = start.lVal + 1;
    else if (start.lVal != CHILDID_SELF && direction == NAVDIR_PREVIOUS)
        next = start.lVal - 1;
    if (next < kFirstCardChild || next > kLastChild)
        return S_FALSE;
    giveChild(next, end);
    return S_OK;
}

HRESULT BoardAccessible::accHitTest(LONG left, LONG top, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    VariantInit(child);
    if (!liveGame())
        return CO_E_OBJNOTCONNECTED;
    const POINT point{left, top};
    CellPos cell{};
    // The most specific place is tried first: a card, then the panel, then the whole client area,
    // which would otherwise claim points belonging to the others. A gap between cards thus reports
    // the board.
    if (host_->cardAtScreenPoint(point, cell)) {
        giveChild(cardChild(cell), child);
        return S_OK;
    }
    const RECT panel = host_->panelOnScreen();
    RECT client = placeOf(CHILDID_SELF);
    if (PtInRect(&panel, point)) {
        giveChild(kPanelChild, child);
        return S_OK;
    }
    if (PtInRect(&client, point)) {
        giveChild(CHILDID_SELF, child);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT BoardAccessible::accDoDefaultAction(VARIANT child) {
    if (!isChild(child))
        return E_INVALIDARG;
    if (!liveGame())
        return CO_E_OBJNOTCONNECTED;
    if (!isCard(child.lVal))
        return DISP_E_MEMBERNOTFOUND;
    // S_OK says only that the request was passed to the host, not that the card turned.
    host_->turnCard(cellOf(child.lVal));
    return S_OK;
}

HRESULT BoardAccessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT BoardAccessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

// --- events -----------------------------------------------------------------------------------

void CardEvents::update(const Game& game, HWND window, bool boardFocused) {
    for (std::uint8_t row = 0; row < kBoardCells; ++row) {
        for (std::uint8_t column = 0; column < kBoardCells; ++column) {
            const CellPos cell{column, row};
            const CardDescription now = game.DescribeCard(cell);
            Seen& seen = cards_[std::size_t(cardChild(cell) - kFirstCardChild)];
            // The focused card turned face up is said by the game's announcement, with who
            // turned it; a reader would say its new name as well, so it is not told of it.
            const bool announced =
                boardFocused && cell == game.Focus() && now.shown == CardShown::FaceUp;
            // Until the first pass has filled the memory there is nothing to compare with, so that
            // pass raises no events.
            if (known_ && (seen.shown != now.shown || seen.number != now.number) && !announced)
                NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, cardChild(cell));
            // Taken is the only card condition that cardState turns into a flag, so only a change
            // into or out of it counts. A card going from face up to taken raises both events.
            if (known_ && (seen.shown == CardShown::Taken) != (now.shown == CardShown::Taken))
                NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, cardChild(cell));
            // Stored even when the name event was held back, so that change is not reported late
            // on the next pass.
            seen = {now.shown, now.number};
        }
    }
    const std::string panel = game.PanelText();
    if (known_ && panel != panel_)
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, kPanelChild);
    panel_ = panel;
    if (known_ && boardFocused && !(game.Focus() == focus_))
        NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, cardChild(game.Focus()));
    // Recorded without the keyboard focus too, so a move made meanwhile raises no focus event here
    // once the board has the focus again.
    focus_ = game.Focus();
    known_ = true;
}

} // namespace karuvo
