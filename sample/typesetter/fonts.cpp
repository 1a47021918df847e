/*
 * Builds the fonts of the publications from five family names and checks that these families are
 * installed. The three text faces share one set of settings through make, while the digit face is
 * derived from a font that already exists.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <stdexcept>

namespace fonts {

QString displayFamily() { return QStringLiteral("Titr"); }
QString bodyFamily() { return QStringLiteral("Noto Naskh Arabic"); }
QString secondaryFamily() { return QStringLiteral("Homa"); }
QString digitFamily() { return QStringLiteral("Noto Sans Arabic"); }
QString latinFamily() { return QStringLiteral("Noto Serif"); }

void requireInstalled()
{
    // The font database needs a running QGuiApplication, so this check comes after its creation.
    const QStringList installed = QFontDatabase::families();
    const struct { QString family; const char *package; } needed[] = {
        {displayFamily(), "fonts-farsiweb"},
        {bodyFamily(), "fonts-noto-core"},
        {secondaryFamily(), "fonts-farsiweb"},
        {digitFamily(), "fonts-noto-core"},
        {latinFamily(), "fonts-noto-core"},
    };
    for (const auto &font : needed) {
        if (!installed.contains(font.family))
            throw std::runtime_error("font '" + font.family.toStdString()
                                     + "' is not installed (package " + font.package + ")");
    }
}

static QFont make(const QString &family, qreal pointSize, bool bold)
{
    QFont font;
    // The Latin family comes second and supplies characters the first one lacks.
    font.setFamilies({family, latinFamily()});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Hinting is made for screens; on paper it would only move glyphs.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont display(qreal pointSize) { return make(displayFamily(), pointSize, false); }
QFont body(qreal pointSize, bool bold) { return make(bodyFamily(), pointSize, bold); }
QFont secondary(qreal pointSize) { return make(secondaryFamily(), pointSize, false); }

QFont digitsLike(const QFont &font)
{
    // The copy keeps size, weight and hinting. Replacing the family list also drops the Latin
    // fallback, so this font is meant for digits alone.
    QFont digits = font;
    digits.setFamilies({digitFamily()});
    return digits;
}

} // namespace fonts
