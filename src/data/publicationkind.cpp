/*
 * Gives the fixed Persian name of a kind.
 */
#include "data/publicationkind.h"

QString publicationKindName(PublicationKind kind)
{
    switch (kind) {
    case PublicationKind::Book:
        return QStringLiteral("کتاب");
    case PublicationKind::Booklet:
        return QStringLiteral("کتابچه");
    case PublicationKind::Periodical:
        return QStringLiteral("نشریه");
    case PublicationKind::Brochure:
        return QStringLiteral("بروشور");
    }
    // Reached only by a value outside the four; without a default case the compiler can warn of an
    // unnamed kind.
    return QString();
}
