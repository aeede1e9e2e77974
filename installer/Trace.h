#pragma once
// --trace: every command as it runs, on standard error, with its place in the script and the
// values its fields had, references resolved:
// `install.ini:12:1: a 3 "n,^n=5,1"`. For authors chasing a wrong branch.

#include "Diagnostics.h"
#include "Interpreter.h"
#include "TextSink.h"

#include <vector>

namespace installer {

class ScriptTrace : public CommandObserver {
  public:
    ScriptTrace(const Interpreter& interpreter, TextSink& out)
        : interpreter_(interpreter), out_(out) {}

    void onCommand(int32_t position, const Bytes& command,
                   const std::vector<FieldRead>& fields) override;

  private:
    const Interpreter& interpreter_;
    TextSink& out_;
    ScriptPlaces places_;
};

} // namespace installer
