/*
 * Loads the reachability backend once, on the first call, and answers no only for an explicit
 * Disconnected; limited reachability counts as connected.
 */
#include "updates/core/connectivity.h"

#include <QNetworkInformation>

bool systemSaysConnected()
{
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *info = loaded ? QNetworkInformation::instance() : nullptr;
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}
