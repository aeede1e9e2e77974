#pragma once
// What the game has said to a screen reader, the latest few kept each in a slot of its own.
//
// A reader takes an announcement's text some time after it was made, by which time the computer
// may have turned two cards and resolved its turn. Had every text one place, the reader would
// find the last one there each time and the others would never be heard. In its own slot a text
// stays readable until `kAnnouncementSlots` more have been made.

#include <array>
#include <string>

namespace karuvo {

// A reader that falls behind, as Orca does on a busy machine, reads a text seconds after it was
// said; the computer, taking pair after pair at the shortest delay, says three texts in a second.
// Sixty-four slots hold some twenty of its turns.
inline constexpr int kAnnouncementSlots = 64;

class Announcements {
  public:
    // Keeps `text` in the slot after the last one (the first after the last slot) and returns it.
    int Add(std::string text) {
        last_ = (last_ + 1) % kAnnouncementSlots;
        texts_[static_cast<std::size_t>(last_)] = std::move(text);
        return last_;
    }
    // The text in `slot`, empty before anything has been said there.
    const std::string& Text(int slot) const { return texts_.at(static_cast<std::size_t>(slot)); }
    // The slot of the latest announcement (the last slot before the first one).
    int LastSlot() const { return last_; }

  private:
    std::array<std::string, kAnnouncementSlots> texts_{};
    int last_ = kAnnouncementSlots - 1;
};

} // namespace karuvo
