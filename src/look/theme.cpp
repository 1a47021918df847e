/*
 * Turns a role or a design's font name into an installed family name, and a role into a ready
 * QFont. Both ways end in `family()`, so a face is changed in that one switch.
 */
#include "look/theme.h"

namespace theme {

QString family(Face face)
{
    switch (face) {
    case Face::Interface: return QStringLiteral("Noto Sans Arabic");
    case Face::Reading: return QStringLiteral("Noto Naskh Arabic");
    case Face::Display: return QStringLiteral("Titr");
    case Face::Heading: return QStringLiteral("Noto Kufi Arabic");
    }
    // Reached only for a value outside the enum; the result is then a null string.
    return QString();
}

QFont font(Face face, int pixelSize, QFont::Weight weight)
{
    QFont f(family(face));
    // The size is in pixels, so text keeps its fit in pictures laid out by pixel coordinates
    // whatever the screen's DPI.
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString familyFor(const QString &designFamily)
{
    // Trimming and lower-casing let " Tahoma " match "tahoma".
    const QString name = designFamily.trimmed().toLower();
    if (name == QLatin1String("tahoma") || name == QLatin1String("arial")
        || name == QLatin1String("ms sans serif") || name == QLatin1String("segoe ui"))
        return family(Face::Interface);
    if (name == QLatin1String("titr") || name == QLatin1String("b titr"))
        return family(Face::Display);
    return family(Face::Reading); // B Lotus, Times New Roman and the rest of the book faces
}

} // namespace theme
