#pragma once
// The window layouts name the original's screen fonts; they map to the installed Liberation
// fonts, which keep the same metrics.
void InstallFontSubstitutions();
