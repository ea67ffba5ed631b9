#include "ui/kit/fonts.h"

#include <QFont>

void InstallFontSubstitutions() {
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}
