#pragma once
// The state of the Caps, Num and Scroll Lock keys, where the window system lets a program read
// it (X11 through its keyboard extension). Elsewhere every key reads as off.

#include <memory>

namespace karuvo {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

class LockKeys {
  public:
    LockKeys();
    ~LockKeys();
    LockKeys(const LockKeys&) = delete;
    LockKeys& operator=(const LockKeys&) = delete;

    // False where lock-key state cannot be read; state() then always reports every key off.
    bool available() const;
    LockKeyState state() const;

  private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace karuvo
