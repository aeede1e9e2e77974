#pragma once
// The loaded script: the bytes of install.ini exactly as stored, kept in a chain of fixed blocks.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace installer {

struct ScriptBlock {
    static constexpr int kSize = 8192;
    std::array<char, kSize> data{};
    int32_t count = 0;
    std::unique_ptr<ScriptBlock> next;
};

// The chain of blocks with 1-based positions counted over all blocks in order. Every block but the
// last is full, so the block of a position is found by division in a table of them; reading a
// position looks there only when it leaves the block of the previous read.
class ScriptText {
  public:
    ScriptText();
    ~ScriptText();
    ScriptText(const ScriptText&) = delete;
    ScriptText& operator=(const ScriptText&) = delete;

    // Adds bytes at the end, filling the last block before a new one is linked. A block is linked
    // only once the previous one is full, so a script of 8192 bytes ends in an empty second block.
    void append(std::string_view bytes);
    void appendEmptyBlockIfFull();

    const ScriptBlock& firstBlock() const { return *first_; }
    int32_t size() const { return size_; }
    // The byte at `position`, 1 <= position <= size().
    char at(int32_t position) const {
        const int32_t offset = position - cachedStart_;
        if (offset >= 0 && offset < cached_->count)
            return cached_->data[static_cast<size_t>(offset)];
        return atAnotherBlock(position);
    }

    // The first position from `from` on that holds `byte`, looked for a block at a time; 0 for
    // none. Lines are skipped this way, not byte by byte.
    int32_t find(char byte, int32_t from) const;

  private:
    char atAnotherBlock(int32_t position) const;

    std::unique_ptr<ScriptBlock> first_;
    ScriptBlock* last_;
    std::vector<const ScriptBlock*> blocks_; // in order
    int32_t size_ = 0;
    mutable const ScriptBlock* cached_;
    mutable int32_t cachedStart_ = 1; // position of the cached block's first byte
};

// Reads the whole file; null when it cannot be opened or read to its end (a half-read script must
// not run) or is too large for the 32-bit positions.
std::unique_ptr<ScriptText> LoadScript(const char* fileName, std::string* whyNot = nullptr);
// The same from bytes in memory.
std::unique_ptr<ScriptText> scriptFromBytes(std::string_view bytes);

} // namespace installer
