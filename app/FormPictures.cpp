/*
 * Registers the Pictures resource once, however often it is called.
 */
#include "FormPictures.h"

#include <QtGlobal>

void LoadFormPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(Pictures);
        return true;
    }();
    (void)loaded;
}
