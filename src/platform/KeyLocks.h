#pragma once
// Caps, Scroll and Num Lock states for the status bar.
namespace bq {

struct LockStates {
    bool available = false; // false where the system does not tell (then panels stay empty)
    bool caps = false, scroll = false, num = false;
};

LockStates ReadLockStates();

} // namespace bq
