#pragma once
// Where the logic reports a failure to the user.

#include <string>
#include <string_view>

namespace karuvo {

// Modal message boxes with an OK button, titled with the application's title; UTF-8 text.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void messageBox(const std::string& text) = 0;
    // The game's own texts are written in Czech; a shell that shows another language gives each
    // in that language. Without one they show as written.
    virtual std::string translate(std::string_view czech) const { return std::string(czech); }
};

} // namespace karuvo
