/*
 * Counts the holders of a lifeline, which can outlive its referent so that references find a null
 * target, and logs exceptions under a referent's name.
 */
#include "engine/core/ref.h"

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/names.h"

namespace Engine {

void Detail::Release(Lifeline* lifeline) noexcept {
    if (lifeline && --lifeline->holders == 0) {
        delete lifeline;
    }
}

void Detail::ThrowEmptyRef() {
    throw Error("used a reference that is empty or whose target was destroyed");
}

Referent::~Referent() {
    if (lifeline) {
        lifeline->target = nullptr;
        Detail::Release(lifeline);
    }
}

std::string Referent::LogName() const {
    return ShortTypeName(typeid(*this));
}

void Referent::ExpireRefs() {
    // Holding creates the lifeline if there is none, so references made later find the null target
    // too.
    Detail::Lifeline* held = Hold();
    held->target = nullptr;
    Detail::Release(held);
}

Detail::Lifeline* Referent::Hold() const {
    if (!lifeline) {
        // The 1 stands for the referent itself, so the first `Hold` leaves 2 holders.
        lifeline = new Detail::Lifeline{const_cast<Referent*>(this), 1};
    }
    ++lifeline->holders;
    return lifeline;
}

void LogCurrentException(const Referent* culprit) {
    const std::string prefix = culprit ? culprit->LogName() + ": " : "";
    try {
        throw;
    } catch (const std::exception& exception) {
        Log::Error("{}{}", prefix, exception.what());
    } catch (...) {
        Log::Error("{}unknown exception", prefix);
    }
}

}  // namespace Engine
