/*
 * Keeps the handlers of an event in a shared list. TakeSnapshot hands out that list without
 * copying it, and the methods that add or remove go through Writable, which makes a copy if a
 * snapshot is still held. So a raise walks an unchanged list whatever its handlers do.
 */
#include "engine/core/event.h"

namespace Engine::Detail {
namespace {

bool IsDead(const HandlerBase& handler) {
    return !handler;
}

}  // namespace

void HandlerList::Add(const HandlerBase& handler) {
    // Sweeping here keeps an event that is seldom raised from collecting the dead.
    std::erase_if(Writable(), IsDead);
    if (handler) {
        handlers->push_back(handler);
    }
}

void HandlerList::RemoveLast(const HandlerBase& handler) {
    if (Contains(handler)) {
        auto& list = Writable();
        // base() points one past the match, hence the - 1. Removing A from A, B, A leaves A, B.
        list.erase(std::find(list.rbegin(), list.rend(), handler).base() - 1);
    }
}

void HandlerList::RemoveEvery(const HandlerBase& handler) {
    if (Contains(handler)) {
        std::erase(Writable(), handler);
    }
}

void HandlerList::RemoveOwnedBy(const Referent* owner) {
    // Handlers without an owner report null too, so a null owner would sweep them all out.
    if (handlers && owner) {
        std::erase_if(Writable(), [&](const HandlerBase& handler) { return handler.Owner() == owner; });
    }
}

bool HandlerList::Contains(const HandlerBase& handler) const {
    return handlers && std::ranges::find(*handlers, handler) != handlers->end();
}

size_t HandlerList::Count() const {
    return handlers ? handlers->size() - std::ranges::count_if(*handlers, IsDead) : 0;
}

HandlerList::Snapshot HandlerList::TakeSnapshot() {
    // Looks first, because Writable would copy a list that an outer raise holds even with nothing
    // to drop.
    if (handlers && std::ranges::any_of(*handlers, IsDead)) {
        std::erase_if(Writable(), IsDead);
    }
    return handlers;
}

std::vector<HandlerBase>& HandlerList::Writable() {
    if (!handlers) {
        handlers = std::make_shared<std::vector<HandlerBase>>();
    } else if (handlers.use_count() > 1) {
        handlers = std::make_shared<std::vector<HandlerBase>>(*handlers);
    }
    return *handlers;
}

}  // namespace Engine::Detail
