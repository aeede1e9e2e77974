#pragma once
// Recording stand-ins for the window system under the game's logic: a scripted generator, a
// window that records the turn timer, repaints and dialogs, a drawing context that records every
// call, pictures handed out on the spot and an in-memory settings store.

#include "board/DrawContext.h"
#include "board/Picture.h"
#include "board/RandomSource.h"
#include "play/GameWindow.h"
#include "play/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace karuvo::testing {

using Log = std::vector<std::string>;

// The last `count` entries of a log (all of them if it is shorter).
inline Log Tail(const Log& log, std::size_t count) {
    return Log(log.end() - static_cast<std::ptrdiff_t>(std::min(count, log.size())), log.end());
}

// The entries of a log that begin with `prefix`.
inline Log StartingWith(const Log& log, const std::string& prefix) {
    Log found;
    for (const std::string& entry : log) {
        if (entry.starts_with(prefix)) {
            found.push_back(entry);
        }
    }
    return found;
}

// Hands out the scripted values first, then asks `fallback` (0 unless set); counts every draw.
class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int> script = {}) : script_(script.begin(), script.end()) {}

    int next() override {
        ++draws;
        if (script_.empty()) {
            return fallback ? fallback() : 0;
        }
        const int value = script_.front();
        script_.pop_front();
        return value;
    }
    void push(const std::vector<int>& values) {
        script_.insert(script_.end(), values.begin(), values.end());
    }

    long draws = 0;
    std::function<int()> fallback;

  private:
    std::deque<int> script_;
};

// The classic portable rand() of the C standard's example, seeded with `seed`: values 0..32767.
class PortableRand : public RandomSource {
  public:
    explicit PortableRand(unsigned seed = 1) : state_(seed) {}
    int next() override {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) & 0x7fff);
    }
    int operator()() { return next(); }

  private:
    unsigned state_;
};

inline std::string Describe(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
           "x" + std::to_string(r.height);
}

class RecordingWindow : public GameWindow {
  public:
    void messageBox(const std::string& text) override { log.push_back("message " + text); }
    void startTurnTimer(int milliseconds) override {
        log.push_back("startTurnTimer " + std::to_string(milliseconds));
        timerRunning = true;
    }
    void stopTurnTimer() override {
        log.push_back("stopTurnTimer");
        timerRunning = false;
    }
    void invalidateRect(const Rect& r) override { log.push_back("invalidate " + Describe(r)); }
    void invalidateAll() override { log.push_back("invalidateAll"); }
    void showResultDialog(const std::string& result) override {
        log.push_back("result " + result);
        results.push_back(result);
        if (onResult) {
            onResult();
        }
    }

    void announce(const std::string& text) override { announcements.push_back(text); }
    // A shell in another language: the texts found here show translated, the rest as written.
    std::string translate(std::string_view czech) const override {
        const auto found = english.find(std::string(czech));
        return found == english.end() ? std::string(czech) : found->second;
    }

    Log log;
    Log results;
    Log announcements;
    std::map<std::string, std::string> english;
    bool timerRunning = false;
    std::function<void()> onResult;
};

// Records drawing calls as text; pictures are named by what they are.
class RecordingDrawContext : public DrawContext {
  public:
    explicit RecordingDrawContext(std::function<std::string(const Picture&)> nameOf)
        : nameOf_(std::move(nameOf)) {}

    void copyPicture(const Picture& picture, Point target, Size size) override {
        calls.push_back("copy " + nameOf_(picture) + " to " + Describe(Rect(target, size)));
    }
    void stretchPicture(const Picture& picture, const Rect& source, const Rect& target) override {
        calls.push_back("stretch " + nameOf_(picture) + " " + Describe(source) + " to " +
                        Describe(target));
    }
    void setTextColor(Color color) override {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color.red, color.green, color.blue);
        calls.push_back(std::string("color ") + hex);
    }
    void textOut(Point topLeft, std::string_view before, std::string_view name,
                 std::string_view after, int maxWidth) override {
        calls.push_back("text " + std::to_string(topLeft.x) + "," + std::to_string(topLeft.y) +
                        " " + std::string(before) + std::string(name) + std::string(after));
        names.emplace_back(name);
        widths.push_back(maxWidth);
    }
    void frameRect(const Rect& rect, Color color, int thickness) override {
        setTextColor(color);
        calls.back() = "frame " + Describe(rect) + " " + calls.back().substr(6) + " " +
                       std::to_string(thickness);
    }

    Log calls;
    std::vector<int> widths;        // the widths each text may take, in drawing order
    std::vector<std::string> names; // the part of each text that may be cut short

  private:
    std::function<std::string(const Picture&)> nameOf_;
};

// Handles of the sizes the real pictures have; any id listed in `missing` is absent. Files load
// when `files` names them, with the size given there. Keeps count of what is held.
class FakePictures : public PictureSource {
  public:
    Picture builtInPicture(int resourceId) override {
        if (missing.count(resourceId) != 0) {
            return {};
        }
        return hold(resourceId == 131 ? Size{512, 256} : Size{64, 64});
    }
    Picture loadPictureFile(const std::string& fileName) override {
        const auto found = files.find(fileName);
        return found == files.end() ? Picture{} : hold(found->second);
    }
    void release(const Picture& picture) override { held.erase(picture.id); }

    std::set<int> missing;
    std::map<std::string, Size> files;
    std::set<int> held;

  private:
    Picture hold(Size size) {
        held.insert(++lastId_);
        return {lastId_, size};
    }
    int lastId_ = 0;
};

class MemorySettings : public SettingsStore {
  public:
    bool contains(std::string_view section, std::string_view entry) const override {
        return values.count(Key(section, entry)) != 0;
    }
    std::string readString(std::string_view section, std::string_view entry,
                           const std::string& fallback) const override {
        const auto found = values.find(Key(section, entry));
        return found == values.end() ? fallback : found->second;
    }
    // Whole decimal numbers of 32 bits only, as the real store reads them.
    int readInt(std::string_view section, std::string_view entry, int fallback) const override {
        const auto found = values.find(Key(section, entry));
        if (found == values.end()) {
            return fallback;
        }
        try {
            std::size_t used = 0;
            const int value = std::stoi(found->second, &used); // throws beyond 32 bits
            return used == found->second.size() ? value : fallback;
        } catch (const std::exception&) {
            return fallback;
        }
    }
    void writeString(std::string_view section, std::string_view entry,
                     const std::string& value) override {
        values[Key(section, entry)] = value;
        writes.push_back(Key(section, entry));
    }
    void writeInt(std::string_view section, std::string_view entry, int value) override {
        values[Key(section, entry)] = std::to_string(value);
        writes.push_back(Key(section, entry));
    }

    std::map<std::string, std::string> values;
    Log writes;

  private:
    static std::string Key(std::string_view section, std::string_view entry) {
        return std::string(section) + "/" + std::string(entry);
    }
};

} // namespace karuvo::testing
