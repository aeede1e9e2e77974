#include "script/ScriptText.h"

#include <algorithm>

namespace installer {

ScriptText::ScriptText()
    : first_(std::make_unique<ScriptBlock>()), last_(first_.get()), cached_(first_.get()) {}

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
    if (position < cachedStart_) {
        cached_ = first_.get();
        cachedStart_ = 1;
    }
    while (position >= cachedStart_ + cached_->count && cached_->next) {
        cachedStart_ += cached_->count;
        cached_ = cached_->next.get();
    }
    return cached_->data[static_cast<size_t>(position - cachedStart_)];
}

} // namespace installer
