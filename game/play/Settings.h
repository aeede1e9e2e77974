#pragma once
// The settings the player changes in the settings dialog.

#include <cstdint>
#include <string>

namespace karuvo {

// What the settings dialog opens with and hands back; texts are UTF-8.
struct Settings {
    std::string file; // face-sheet file name
    std::string name1;
    std::string name2;
    bool computer = false;
    int speed = 0; // turn delay in milliseconds
    std::uint8_t level = 2;
    friend bool operator==(const Settings&, const Settings&) = default;
};

} // namespace karuvo
