/*
 * Registers the `look` resource collection once, through a static initialiser that later calls
 * skip.
 */
#include "look/resources.h"

#include <QtGlobal>

void initRuvoResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(look);
        return true;
    }();
    Q_UNUSED(done);
}
