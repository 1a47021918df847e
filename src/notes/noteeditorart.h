#pragma once

#include "widgets/statebutton.h"

#include <QPixmap>
#include <QRect>

// The note editor page's pictures and where its controls stand. Tool pictures are drawn by
// code over the page's own ground, so each button is a piece of the page.
namespace noteart {

enum class Tool {
    Bold, Italic, Underline, StrikeOut, AlignLeft, AlignCenter, AlignRight, AlignJustify,
    Larger, Smaller, FontColour, BackColour, ParagraphColour, Spacing100, Spacing150, Spacing200,
    InsertBreak, RemoveBreak, Footnote, FontDrop, SizeDrop,
    Open, Save, Export, Print, Delete,
};

// The places of the page (1024 x 698), which both its drawing and its widgets read.
namespace place {
constexpr QRect toolbar{21, 8, 982, 42};
constexpr QRect editArea{38, 60, 947, 578};
constexpr QRect fontName{838, 15, 130, 28};
constexpr QRect fontDrop{820, 15, 18, 28};
constexpr QRect fontSize{772, 15, 40, 28};
constexpr QRect sizeDrop{754, 15, 18, 28};
// The sunken fields that hold each list's name and its drop button.
constexpr QRect fontField{fontDrop.topLeft(), fontName.bottomRight()};
constexpr QRect sizeField{sizeDrop.topLeft(), fontSize.bottomRight()};
constexpr QRect fontList{820, 44, 166, 300};
constexpr QRect sizeList{754, 44, 58, 300};
// The tool bar's buttons: squares in a row from right to left that ends `toolsRight` (one
// past the first button's right edge), a small gap between buttons and a wider one after each
// group; thin separators mark the groups.
constexpr int toolSide = 28;
constexpr int toolTop = fontName.top();
constexpr int toolsRight = sizeDrop.left() - 10;
constexpr int toolGap = 2;
constexpr int groupGap = 10;
constexpr int separatorTop = toolTop + 3;
constexpr int separatorBottom = toolTop + toolSide - 3;
// The note's buttons at the foot, from left to right, and the note's name between them and the
// page's name with its mark.
constexpr QRect firstFootTool{80, 648, toolSide + 2, toolSide + 2};
constexpr int footToolStep = toolSide + 8;
constexpr QRect noteTitle{300, 648, 440, 30};
constexpr QRect footName{760, 648, 204, 30};
constexpr QPoint footMark{981, 663};
QRect tool(Tool tool);
} // namespace place

// The page's ground: paper, the tool bar's card, the editing area's frame, the name at the foot.
QPixmap pageGround();
// A tool's pictures over the ground; `down` draws the pressed look (for the toggles' down state).
ButtonPictures toolPictures(const QPixmap &ground, Tool tool, bool down = false);
ButtonPictures backPictures(const QPixmap &ground);

} // namespace noteart
