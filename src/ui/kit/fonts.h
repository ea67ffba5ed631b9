#pragma once
// The window layouts name "MS Sans Serif", which Linux lacks; it maps to the installed Liberation
// Sans, which keeps the metrics the layouts were sized for.
void InstallFontSubstitutions();

#include <QFont>

// Arial at a size in pixels, as the layouts give their fonts.
QFont ArialPx(int pixels, bool bold = false);
