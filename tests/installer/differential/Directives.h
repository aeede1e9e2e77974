#pragma once
// What a script fixture says about itself in its comment lines: the world it runs in ("given"),
// what it must do ("expect"), the user's part while it waits, and the ways the windows may
// legitimately differ in it. One reader for the core runner and the differential test alike.
//
//   ~ expect int NAME VALUE        ~ expect str NAME TEXT       ~ expect noint NAME / nostr NAME
//   ~ expect report LINE           (the fault report names LINE, the box and standard error alike)
//   ~ expect closed / waiting / ended
//   ~ expect file NAME text TEXT   ~ expect file NAME pattern SIZE   ~ expect nofile NAME
//   ~ expect error-reports N       (the window's reports of errors that escaped a command)
//   ~ given file NAME text TEXT    ~ given file NAME pattern SIZE    ~ given dir NAME
//   ~ given bitmap NAME WIDTH HEIGHT RRGGBB   (a 24-bit Windows bitmap of one colour)
//   ~ given ticks N                (the core runner's ticks; the windows run until settled)
//   ~ given all-or-nothing         (the run takes back its copies unless it goes through)
//   ~ expect exit N                (the status the program ends with, now or when closed)
//   ~ given click NAME             ~ given click-at X Y          ~ given type NAME TEXT
//   ~ platform-difference FIELD REASON
//
// The user's part is a list in order: each wait of the script is answered by the actions up to and
// including the next click (typing comes before the click that sends it on). FIELD is one of the
// fields of an observation (see Observation.h), or FIELD@WINDOW (qt, win32) where only that real
// window differs from the recording one; the reason is required.
//
// TEXT is the rest of the line with \r, \n, \\ and \xNN escapes; NAME may use them too. A script
// with carriage-return-only line ends may write "~~ expect" (the byte after a line end is lost).

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace installer::test {

struct Directive {
    std::string verb; // expect, given or platform-difference
    std::string kind;
    std::string name;
    std::string rest; // everything after the name
};

// One thing the user does while the script waits.
struct UserAction {
    enum class Kind { Click, ClickAt, Type };
    Kind kind = Kind::Click;
    std::string control; // Click, Type: the control's name (Windows-1250 bytes, unescaped)
    int x = 0, y = 0;    // ClickAt: a point of the client area
    std::string text;    // Type: what the edit box holds afterwards (Windows-1250 bytes)
};

struct FixtureDirectives {
    std::vector<Directive> expectations;
    std::vector<Directive> givens; // files, folders and bitmaps, in order
    std::vector<UserAction> actions;
    int ticks = 1;
    bool allOrNothing = false; // a run that does not go through takes back its copies
    // FIELD or FIELD@WINDOW -> why the windows may differ in it.
    std::map<std::string, std::string> platformDifferences;

    // The fields left out when `window` is compared with the recording window.
    std::set<std::string> fieldsDifferingOn(const std::string& window) const;
    // The fields left out on any window: the real windows are compared with each other without
    // them.
    std::set<std::string> fieldsDifferingAnywhere() const;
};

// Reads every directive of a script; throws std::runtime_error for one it cannot read (an unknown
// given, a platform difference without its reason).
FixtureDirectives readDirectives(const std::string& script);

// \r, \n, \\ and \xNN resolved.
std::string unescape(const std::string& text);
// The bytes a "text TEXT" or "pattern SIZE" description stands for.
std::string contentOf(const std::string& description);
// Deterministic bytes of every value, so a shifted or dropped piece shows.
std::string patternBytes(size_t size);
// A 24-bit bottom-up Windows bitmap of one colour (0xRRGGBB).
std::string bitmapBytes(int width, int height, uint32_t rgb);

} // namespace installer::test
