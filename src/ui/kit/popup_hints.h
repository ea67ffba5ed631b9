#pragma once
// Pop-up hint balloons on or off for the whole program ("Show Hint Balloons"). The hint line
// is not affected: it shows the long part of hints either way.

void SetPopupHintsEnabled(bool enabled);
bool PopupHintsEnabled() noexcept;
