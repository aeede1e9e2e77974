#pragma once
// Where the logic reports a failure to the user.

#include <string>

namespace karuvo {

// Modal message boxes with an OK button, titled with the application's title; UTF-8 text.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void messageBox(const std::string& text) = 0;
};

} // namespace karuvo
