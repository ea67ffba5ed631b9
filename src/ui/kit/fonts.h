#pragma once
// The window layouts name the original's screen fonts; they map to the installed Liberation
// fonts, which keep the same metrics.
void InstallFontSubstitutions();

#include <QFont>

// Arial at a size in pixels, as the layouts give their fonts.
QFont ArialPx(int pixels, bool bold = false);
