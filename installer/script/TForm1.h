#pragma once
// The installer's main window as the interpreter sees it: it owns the whole interpreter state
// (cursor, variables, controls, picture, flags) and carries every procedure of the interpreter.
// It reaches the window system only through Platform, and the window reaches it only through the
// FormEvents it implements.

#include "commands/ObjekList.h"
#include "script/ScriptText.h"
#include "ui/Platform.h"
#include "vars/VariableList.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace installer {

// Copies the bytes of one file to another; false when anything failed.
using FileCopier = std::function<bool(const std::filesystem::path& source,
                                      const std::filesystem::path& destination)>;

class TForm1 : public FormEvents {
  public:
    // `workBetweenEvents`: how much a run does (bytes read, bytes copied out of variables,
    // positions scanned for labels) between two calls of Platform::processSystemEvents.
    explicit TForm1(Platform& platform, int64_t workBetweenEvents = kDefaultWorkBetweenEvents);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    static constexpr int64_t kDefaultWorkBetweenEvents = int64_t{1} << 20;

    // Replaces the file system's copy used by p6 (fuzzing must not write real files).
    void useFileCopier(FileCopier copier) { copyFile_ = std::move(copier); }

    // Window handlers.
    void FormCreate(); // builds the state and loads install.ini from the current directory
    // The same with the script given in memory instead of the file (tests, fuzzing).
    void FormCreateFromBytes(std::string_view script);
    void FormDestroy();
    void hodinyTimer() override;
    void FormPaint() override;
    void ButtonClickExecute(ComponentId action) override;

    // Script source and cursor.
    void LoadScript();
    void ReadChar(char& ch);
    void SkipLine();
    void ReportScriptMissing();
    void ReportLineError(int32_t line);

    // Run loop and dispatch.
    void RunScript();
    void DispatchP();
    void DispatchA();
    void DispatchO();
    void Ukoncit1Click();

    // Argument lists.
    void CheckArgStart();
    int32_t ReadIntField(char delimiter);
    void ReadStrField(char delimiter, Bytes& out);
    int32_t ReadIntRef(char delimiter, char first);
    void ReadStrRef(char delimiter, char first, Bytes& out);
    uint8_t ReadByteField();

    // Variable store.
    void SetIntVar(const Bytes& name, int32_t value);
    void SetStrVar(const Bytes& name, const Bytes& value);
    void DeleteIntVar(const Bytes& name);
    void DeleteStrVar(const Bytes& name);
    int32_t GetIntVar(const Bytes& ref);
    void GetStrVar(const Bytes& ref, Bytes& out);

    // Window and picture.
    void SetWindowSize(); // p1
    void MoveWindow();    // p2
    void ShowPicture();   // p3
    void DrawPicture(const Bytes& file, int32_t x, int32_t y);

    // Controls and click actions.
    void CreateOrUpdateControl(); // o1
    void DeleteControl();         // o2
    void BindLabel();             // a1
    void ReadControlText();       // a6
    ComponentId NewControl(ControlKind kind, const Bytes& name, uint8_t left, uint8_t top,
                           uint8_t width, uint8_t height, uint8_t visible);
    void DeleteObjek(const Bytes& name);

    // Flow, data and files.
    void Jump();                    // j
    void CompareAndJump();          // i
    void DeclareVar();              // p4
    void DeleteVar();               // p5
    void CopyFile();                // p6
    void JoinStrings();             // a2
    void Arithmetic(int operation); // a3, a4, a5 with codes 1, 2, 3
    void JumpToLabel(const Bytes& name);
    void CopyScriptFile(const Bytes& source, const Bytes& destination);

    // Read-only views of the state, for whoever drives or inspects the interpreter.
    bool failed() const { return failed_ != 0; }
    bool waiting() const { return waiting_ != 0; }
    bool atEnd() const { return atEnd_ != 0; }
    bool faultReported() const { return reported_; }
    bool scriptLoaded() const { return script_ != nullptr; }
    int32_t lineNo() const { return lineNo_; }
    int32_t readPos() const { return readPos_; }
    const Bytes& pictureFile() const { return pictureFile_; }
    int32_t pictureX() const { return pictureX_; }
    int32_t pictureY() const { return pictureY_; }
    const VariableList<int32_t>& intVars() const { return *intVars_; }
    const VariableList<Bytes>& strVars() const { return *strVars_; }
    const ScriptText* script() const { return script_.get(); }
    // The control the script created under this name, or kNoComponent.
    ComponentId controlNamed(const Bytes& name) const;

  private:
    void initialiseState();
    void dispatchTopLevel(char& ch);
    bool readArgumentByte(char& b);
    bool readSecondLevelDigit(char& digit);
    bool argumentsCutShort() const { return atEnd_ != 0; }
    void noteWork(int64_t amount) { workDone_ += amount; }
    // A script that loops long enough counts past the largest 32-bit number and wraps around.
    void countLine() { lineNo_ = static_cast<int32_t>(static_cast<uint32_t>(lineNo_) + 1u); }
    bool yieldToSystemIfDue();
    template <class Work> void reportingPlatformErrors(Work work);
    void reportEscapedError(const PlatformError& error);

    Platform& platform_;
    const int64_t workBetweenEvents_;
    FileCopier copyFile_;

    std::unique_ptr<ObjekList> objekList_;
    std::unique_ptr<VariableList<int32_t>> intVars_;
    std::unique_ptr<VariableList<Bytes>> strVars_;
    uint8_t failed_ = 0;
    int32_t lineNo_ = 1;
    Bytes pictureFile_;
    int32_t pictureX_ = 0;
    int32_t pictureY_ = 0;
    bool pictureBroken_ = false; // the last p3's picture failed to load: repaints skip it
    uint8_t waiting_ = 0;
    std::unique_ptr<ScriptText> script_;
    int32_t readPos_ = 1;
    uint8_t atEnd_ = 0;

    bool reported_ = false; // the one fault report of the program's life has been made
    bool running_ = false;  // a run is active (ticks inside it, e.g. during a message box, wait)
    bool windowClosed_ = false;    // the user closed the window during a run
    bool errorReportOpen_ = false; // the platform's report of an escaped error is being shown
    int64_t workDone_ = 0;
    int64_t nextYieldAt_ = 0;
};

// Runs a command's platform work; a platform error it raises is reported with the current line.
template <class Work> void TForm1::reportingPlatformErrors(Work work) {
    try {
        work();
    } catch (const PlatformError&) {
        ReportLineError(lineNo_);
    }
}

} // namespace installer
