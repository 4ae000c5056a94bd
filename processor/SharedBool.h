#pragma once

#include <atomic>

/** A flag that several threads read and write whole: a relaxed atomic bool that copies,
    assigns and converts like a plain bool, so code that treats it as one needs no change.

    The window and the kit library write the pads' locks directly on the message thread while
    a host may be saving state on another; each access here is a single atomic load or store.
*/
class SharedBool
{
public:
    SharedBool (bool initial = false) noexcept : value (initial) {}
    SharedBool (const SharedBool& other) noexcept : value (other.get()) {}

    SharedBool& operator= (const SharedBool& other) noexcept { set (other.get()); return *this; }
    SharedBool& operator= (bool newValue) noexcept { set (newValue); return *this; }

    operator bool() const noexcept { return get(); }

    bool get() const noexcept { return value.load (std::memory_order_relaxed); }
    void set (bool newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    std::atomic<bool> value;
};
