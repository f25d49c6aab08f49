/*
 * Keeps a stack of frames, each recording names with their words in order of declaration; the
 * constructor and pop() together ensure a top frame exists.
 */
#include "Core/Scope.h"

namespace Core {

Scope::Scope() : frames_(1) {}

void Scope::push() {
    frames_.emplace_back();
}

void Scope::pop() {
    if (frames_.size() > 1)
        frames_.pop_back();
}

void Scope::declare(std::string_view name, std::string_view word) {
    Frame& top = frames_.back();
    auto found = top.index.find(name);
    if (found != top.index.end()) {
        top.entries[found->second].second.assign(word);
        return;
    }
    // The index holds positions, which stay valid when entries grows; the size must be read before
    // the append.
    top.index.emplace(std::string(name), top.entries.size());
    top.entries.emplace_back(std::string(name), std::string(word));
}

}  // namespace Core
