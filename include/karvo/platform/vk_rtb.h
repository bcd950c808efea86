// vk_rtb.h - signals of the host's base library (libBase): a signal calls the
// callbacks connected to it, in the order they were added, with its value.
#ifndef KARVO_PLATFORM_VK_RTB_H
#define KARVO_PLATFORM_VK_RTB_H

#include <vector>

#include "karvo/export.h"

namespace vkRTB {

/// A callback of a signal: called with the address of the signal's value.
class KARVO_BASE_API CallbackBase {
  public:
    virtual ~CallbackBase();
    /// Called by the signal; value points at a value of the signal's type.
    virtual void invoke(const void* value) = 0;
};

/// A callback that calls a plain function taking the signal's value.
template <class T>
class FunctionArgGlobal : public CallbackBase {
  public:
    typedef void (*Function)(T);
    /// Wraps fn; a null fn makes a callback that does nothing.
    explicit FunctionArgGlobal(Function fn) : fFunction(fn) {}
    void invoke(const void* value) override {
        if (fFunction)
            fFunction(*static_cast<const T*>(value));
    }

  private:
    Function fFunction;
};

/// The type-independent part of a signal: its list of callbacks, which it owns.
/// A callback may remove itself or others while the signal calls it; a removed
/// callback is not called again and is destroyed once the emission ends.
class KARVO_BASE_API SignalBase {
  public:
    SignalBase();
    virtual ~SignalBase();
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    /// Connects callback, taking ownership of it, and returns its id (1 or
    /// more), with which removeCallback disconnects it. A null callback is not
    /// connected and gives 0.
    int addCallback(CallbackBase* callback);
    /// Disconnects and destroys the callback of that id; false when no
    /// callback has it.
    bool removeCallback(int id);
    /// The number of connected callbacks.
    int numCallbacks() const;

  protected:
    /// Calls every connected callback with value, in the order they were added.
    void emitValue(const void* value);

  private:
    struct Entry {
        int id;
        CallbackBase* callback; // null once removed during an emission
    };
    std::vector<Entry> fEntries;
    std::vector<CallbackBase*> fRemoved; // destroyed when the outermost emission ends
    int fNextId;
    int fEmitting;
};

/// A signal carrying one value of type T.
template <class T>
class Signal : public SignalBase {
  public:
    /// Calls every connected callback with value.
    void emit(T value) { emitValue(&value); }
};

} // namespace vkRTB

#endif // KARVO_PLATFORM_VK_RTB_H
