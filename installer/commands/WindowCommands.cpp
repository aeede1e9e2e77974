// The window and its picture: size, place, and one bitmap drawn again at every repaint.

#include "commands/Commands.h"

namespace installer {

namespace {
void maximiseWithoutFrame(Platform& window) {
    window.setBorderStyle(BorderStyle::None);
    window.setWindowState(WindowState::Maximized);
}
} // namespace

// A value below 1 maximises the window without a frame. Each value takes effect as soon as it is
// read. A height after a width below 1 is not applied: a maximised window's size belongs to the
// window system (a window manager keeps a maximised window at the size of the screen, whatever it
// is asked), so the window stays maximised, as it would on any desktop, instead of being a
// maximised window of some other height on one desktop and a normal one on the next.
void SetWindowSize(ArgumentReader& args, Platform& window) {
    window.setBorderStyle(BorderStyle::Single);
    window.setWindowState(WindowState::Normal);
    args.CheckArgStart();
    const int32_t width = args.ReadIntField(',');
    if (args.cutShort())
        return;
    const bool maximised = width < 1;
    if (maximised)
        maximiseWithoutFrame(window);
    else
        window.setWidth(width);
    const int32_t height = args.ReadIntField('"');
    if (args.cutShort())
        return;
    if (height < 1)
        maximiseWithoutFrame(window);
    else if (!maximised)
        window.setHeight(height);
}

// Moves only a window in its normal state.
void MoveWindow(ArgumentReader& args, Platform& window) {
    args.CheckArgStart();
    const int32_t left = args.ReadIntField(',');
    if (args.cutShort())
        return;
    if (window.windowState() == WindowState::Normal)
        window.setLeft(left);
    const int32_t top = args.ReadIntField('"');
    if (args.cutShort())
        return;
    if (window.windowState() == WindowState::Normal)
        window.setTop(top);
}

// The picture is remembered even when it cannot be drawn; one that fails to load is reported by
// the window's error report.
void ShowPicture(ArgumentReader& args, ScriptPicture& picture) {
    picture.forget();
    args.CheckArgStart();
    const Bytes file = args.ReadStrField(',');
    const int32_t x = args.ReadIntField(',');
    const int32_t y = args.ReadIntField('"');
    if (args.cutShort())
        return;
    picture.show(file, x, y);
}

} // namespace installer
