#pragma once
// The hourglass: one set/clear flag, not a stack of override cursors.

void SetBusyCursor(bool busy);
bool IsBusyCursor();

// Sets the hourglass for its lifetime and clears it on every path.
class TBusyCursor {
public:
    TBusyCursor() { SetBusyCursor(true); }
    ~TBusyCursor() { SetBusyCursor(false); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
