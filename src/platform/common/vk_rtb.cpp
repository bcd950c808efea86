// vk_rtb.cpp - the signals' callback lists.
#include "karvo/platform/vk_rtb.h"

#include <cstddef>

namespace vkRTB {

CallbackBase::~CallbackBase() = default;

SignalBase::SignalBase() : fNextId(1), fEmitting(0) {}

SignalBase::~SignalBase() {
    for (const Entry& e : fEntries)
        delete e.callback;
    for (CallbackBase* c : fRemoved)
        delete c;
}

int SignalBase::addCallback(CallbackBase* callback) {
    if (!callback)
        return 0;
    fEntries.push_back(Entry{fNextId, callback});
    return fNextId++;
}

bool SignalBase::removeCallback(int id) {
    for (size_t i = 0; i < fEntries.size(); ++i) {
        if (fEntries[i].id != id || !fEntries[i].callback)
            continue;
        if (fEmitting) {
            // The callback may be the one running: keep it alive until the
            // emission is over, and leave the list's shape alone meanwhile.
            fRemoved.push_back(fEntries[i].callback);
            fEntries[i].callback = nullptr;
        } else {
            delete fEntries[i].callback;
            fEntries.erase(fEntries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

int SignalBase::numCallbacks() const {
    int n = 0;
    for (const Entry& e : fEntries)
        if (e.callback)
            ++n;
    return n;
}

void SignalBase::emitValue(const void* value) {
    ++fEmitting;
    // Indexing rather than iterators: a callback may add callbacks, which
    // reallocates the list; those added are called in this emission too.
    for (size_t i = 0; i < fEntries.size(); ++i)
        if (fEntries[i].callback)
            fEntries[i].callback->invoke(value);
    if (--fEmitting == 0) {
        for (CallbackBase* c : fRemoved)
            delete c;
        fRemoved.clear();
        std::vector<Entry> kept;
        for (const Entry& e : fEntries)
            if (e.callback)
                kept.push_back(e);
        fEntries.swap(kept);
    }
}

} // namespace vkRTB
