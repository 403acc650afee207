/*
 * Registers the face substitutions only once per process, through a static set up on the first
 * call. Later calls do nothing.
 */
#include "controls/FontSubstitutes.h"

#include <QFont>

void RegisterFontSubstitutes()
{
    static const bool registered = [] {
        QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)registered;
}
