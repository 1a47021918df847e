#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The program's look in one place: its palette and its type. Every picture the program draws
// and every page that sets a font takes them from here.
namespace theme {

// A calm palette: deep ink blue and teal over warm paper, with a muted brass for ornament.
namespace colour {
const QColor ink{0x1d, 0x2b, 0x3a};       // titles, strong lines
const QColor inkSoft{0x33, 0x47, 0x5b};   // body text on paper
const QColor teal{0x1f, 0x5c, 0x5e};      // buttons, title strip
const QColor tealDeep{0x15, 0x43, 0x46};
const QColor tealLight{0x2f, 0x7a, 0x7a};
const QColor paper{0xf6, 0xf0, 0xe4};     // page ground
const QColor paperDeep{0xea, 0xdf, 0xcb}; // page edges, shadows on paper
const QColor card{0xfb, 0xf8, 0xf1};      // framed areas on the pages
const QColor brass{0xb0, 0x86, 0x45};     // ornament, hover light
const QColor brassLight{0xd9, 0xbd, 0x86};
const QColor muted{0x8c, 0x84, 0x76};     // disabled, quiet text
const QColor maroon{0x7a, 0x2e, 0x2a};    // sparing emphasis
} // namespace colour

// The faces of the program, by role.
enum class Face {
    Interface, // controls and short labels
    Reading,   // running text
    Display,   // large titles
    Heading,   // headings and button captions
};

QString family(Face face);
QFont font(Face face, int pixelSize, QFont::Weight weight = QFont::Normal);

// The installed family that stands in for a font named by the original design ("Tahoma",
// "B Lotus", "Arial", "Times New Roman"); unknown names map to the reading face.
QString familyFor(const QString &designFamily);


} // namespace theme
