#include "script/ScriptText.h"

#include "files/HostFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace installer {

ScriptText::ScriptText()
    : first_(std::make_unique<ScriptBlock>()), last_(first_.get()), blocks_{first_.get()},
      cached_(first_.get()) {}

// Unlinks the chain one block at a time: a long script must not recurse through every block.
ScriptText::~ScriptText() {
    auto block = std::move(first_);
    while (block)
        block = std::move(block->next);
}

void ScriptText::appendEmptyBlockIfFull() {
    if (last_->count < ScriptBlock::kSize)
        return;
    last_->next = std::make_unique<ScriptBlock>();
    last_ = last_->next.get();
    blocks_.push_back(last_);
}

void ScriptText::append(std::string_view bytes) {
    while (!bytes.empty()) {
        appendEmptyBlockIfFull();
        const auto room = static_cast<size_t>(ScriptBlock::kSize - last_->count);
        const auto take = std::min(room, bytes.size());
        std::copy_n(bytes.data(), take, last_->data.data() + last_->count);
        last_->count += static_cast<int32_t>(take);
        size_ += static_cast<int32_t>(take);
        bytes.remove_prefix(take);
    }
}

char ScriptText::atAnotherBlock(int32_t position) const {
    const size_t index =
        std::min(static_cast<size_t>(position - 1) / ScriptBlock::kSize, blocks_.size() - 1);
    cached_ = blocks_[index];
    cachedStart_ = static_cast<int32_t>(index) * ScriptBlock::kSize + 1;
    return cached_->data[static_cast<size_t>(position - cachedStart_)];
}

int32_t ScriptText::find(char byte, int32_t from) const {
    if (from < 1 || from > size_)
        return 0;
    at(from); // the block that holds `from` becomes the cached one
    int32_t start = cachedStart_;
    const ScriptBlock* block = cached_;
    int32_t offset = from - start;
    while (block) {
        const char* data = block->data.data();
        const auto* found = static_cast<const char*>(
            std::memchr(data + offset, byte, static_cast<size_t>(block->count - offset)));
        if (found)
            return start + static_cast<int32_t>(found - data);
        start += block->count;
        block = block->next.get();
        offset = 0;
    }
    return 0;
}

namespace {
// Positions are 32-bit; a larger script is treated as one that cannot be read.
constexpr long long kLargestScript = 1LL << 30;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

namespace {
// Only a regular file of a sane size is read: a FIFO would block before the window shows, and a
// link to a device such as /dev/zero would be read until memory runs out.
bool isReadableScript(const char* fileName, std::string& whyNot) {
    const FileFacts facts = factsOfNarrowName(fileName);
    if (!facts.whyNot.empty()) {
        whyNot = facts.whyNot;
        return false;
    }
    if (facts.kind != FileFacts::Kind::RegularFile) {
        whyNot = "not a regular file";
        return false;
    }
    if (facts.size > static_cast<uint64_t>(kLargestScript)) {
        whyNot = "larger than 1 GiB";
        return false;
    }
    return true;
}
} // namespace

// The script is only ever read, so it is opened for reading alone: a read-only install.ini (on a
// CD, say) runs like any other.
std::unique_ptr<ScriptText> LoadScript(const char* fileName, std::string* whyNot) {
    std::string reason;
    if (!whyNot)
        whyNot = &reason;
    if (!isReadableScript(fileName, *whyNot))
        return nullptr;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName, "rb"));
    if (!file) {
        *whyNot = std::strerror(errno);
        return nullptr;
    }
    auto text = std::make_unique<ScriptText>();
    std::string buffer(ScriptBlock::kSize, '\0');
    long long total = 0;
    for (;;) {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        total += static_cast<long long>(got);
        if (std::ferror(file.get()) || total > kLargestScript) {
            *whyNot = "cannot be read";
            return nullptr;
        }
        text->append(std::string_view(buffer.data(), got));
        if (got < buffer.size())
            break;
    }
    text->appendEmptyBlockIfFull();
    return text;
}

std::unique_ptr<ScriptText> scriptFromBytes(std::string_view bytes) {
    auto text = std::make_unique<ScriptText>();
    text->append(bytes);
    text->appendEmptyBlockIfFull();
    return text;
}

} // namespace installer
