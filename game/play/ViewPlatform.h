#pragma once
// What the game's logic (board, turn flow, computer opponent, drawing) asks of the window system.
// The Qt side (game/ui) implements these for the real view; tests use recording versions.
// Everything here is toolkit-free: QtCore/QtGui value types only, never widgets.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace karuvo {

// The one pseudo-random generator of a run: non-negative values (0 to 32767 in the real program),
// seeded once. Tests pass a scripted sequence.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int next() = 0;
};

// Modal message boxes with an OK button, titled with the application's title.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void messageBox(const QString& text) = 0;
};

// The built-in pictures, addressed by their resource numbers (131 face sheet, 133 card back, ...).
// A null image means the picture is missing.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    virtual QImage builtInPicture(int resourceId) const = 0;
};

// Per-user settings: a section and an entry, as "Game"/"Speed".
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual QString readString(const QString& section, const QString& entry,
                               const QString& fallback) const = 0;
    virtual int readInt(const QString& section, const QString& entry, int fallback) const = 0;
    virtual void writeString(const QString& section, const QString& entry,
                             const QString& value) = 0;
    virtual void writeInt(const QString& section, const QString& entry, int value) = 0;
};

// A drawing context for one paint. Rectangles have exclusive right and bottom edges, as QRect
// built from (left, top, width, height).
class DrawContext {
  public:
    virtual ~DrawContext() = default;
    // Copies the picture's top-left `size` pixels 1:1 to `target`.
    virtual void copyPicture(const QImage& picture, QPoint target, QSize size) = 0;
    // Copies `source` of the picture scaled into `target`.
    virtual void stretchPicture(const QImage& picture, const QRect& source,
                                const QRect& target) = 0;
    virtual void setTextColor(const QColor& color) = 0;
    // Draws text with its top-left corner at `topLeft`, on an opaque box of the default background.
    virtual void textOut(QPoint topLeft, const QString& text) = 0;
};

// The view's own window: its turn timer, repaints and the modal result dialog.
class ViewWindow : public MessageSink {
  public:
    // Starts (or restarts) a repeating timer; `milliseconds` is never negative (the game bounds
    // it at 0), and 0 means at the next turn of the event loop.
    virtual void setTimer(int timerId, int milliseconds) = 0;
    virtual void killTimer(int timerId) = 0;
    // Marks a rectangle (or the whole view) for repainting with its background erased.
    virtual void invalidateRect(const QRect& rect) = 0;
    virtual void invalidateAll() = 0;
    // Shows the end-of-game dialog modally with the result text; returns when it is closed.
    virtual void showResultDialog(const QString& result) = 0;
};

} // namespace karuvo
