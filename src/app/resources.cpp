/*
 * Registers the `app` Qt resources once; later calls do nothing.
 */
#include "app/resources.h"

#include <QtGlobal>

void initRuvoResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(app);
        return true;
    }();
    Q_UNUSED(done);
}
