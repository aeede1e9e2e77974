#pragma once
// The settings dialog on template 135: face-sheet file, both names, the delay with its up-down
// arrows, and two pictures the player clicks, or reaches with Tab and presses Space on: the
// computer player on or off, and its level. Each picture has a tooltip saying what it does.

#include "play/Settings.h"
#include "ui/win32/PictureDecoder.h"

#include <array>
#include <commctrl.h>
#include <optional>
#include <string>
#include <windows.h>

namespace karuvo {

class SettingsDialog {
  public:
    SettingsDialog(HINSTANCE instance, const Settings& settings, PictureDecoder& decoder);
    ~SettingsDialog();
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    // Runs the dialog modally; true after a valid OK, when settings() holds what was chosen.
    bool run(HWND owner);
    const Settings& settings() const { return settings_; }

  private:
    static INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    void OnPictureClicked(int id);
    LRESULT OnDeltaposSpin(NMUPDOWN& change);
    void OnOK();
    void putSettingsIntoControls();
    void createPictureButtons();
    void describeLevel();
    void fitSpeedRow();
    void refuse(int fieldId, const std::wstring& message);
    void drawPicture(HDC dc, HBITMAP picture, const RECT& at);

    HINSTANCE instance_;
    PictureDecoder& decoder_;
    HWND dialog_ = nullptr;
    Settings settings_;
    HWND computerButton_ = nullptr;
    HWND levelButton_ = nullptr;
    HWND tooltips_ = nullptr;
    HBITMAP computer_ = nullptr;
    HBITMAP noComputer_ = nullptr;
    std::array<HBITMAP, 3> stars_{};
};

} // namespace karuvo
