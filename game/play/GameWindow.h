#pragma once
// What the game asks of the window it is played in.

#include "board/Geometry.h"
#include "board/MessageSink.h"

#include <string>

namespace karuvo {

// The frame the game is played in has this fixed size outside (caption, menu and status bar
// included); the board and the panel are laid out to fit it.
inline constexpr Size kFrameOuterSize{740, 640};

// The game's window: the turn timer, repaints, the result dialog and message boxes.
class GameWindow : public MessageSink {
  public:
    // Starts (or restarts) the turn timer: after `milliseconds` (never negative; 0 means at the
    // next turn of the event loop) the window calls Game::OnTimer once.
    virtual void startTurnTimer(int milliseconds) = 0;
    virtual void stopTurnTimer() = 0;
    // Marks a rectangle (or the whole window) for repainting with its background erased.
    virtual void invalidateRect(const Rect& rect) = 0;
    virtual void invalidateAll() = 0;
    // Shows the end-of-game dialog modally with the result text; returns when it is closed.
    virtual void showResultDialog(const std::string& result) = 0;
    // Says `text` to a screen reader, as the game decided it (Game::Said keeps it in the slot
    // Said().LastSlot() by now): a card turned, a pair or a miss, the edge of the board, the
    // state the player asked for. A window without a reader says nothing.
    virtual void announce(const std::string& /*text*/) {}
};

} // namespace karuvo
