#pragma once

#include <optional>

// Which page of the shell leads where. The pages only announce which of their controls was
// used; the shell looks the move up here, so the whole navigation of the program is this table.

enum class PageId { Reader, NoteEditor, Front, AboutPublisher, Help };

enum class Transition {
    NoFlick, // the pages swap at once, without any visible effect
    Blend,   // the old page fades into the new one over one second
};

// The controls that move between pages (their names on the pages in brackets).
enum class NavControl {
    Library,        // front page, "btntavu"
    AboutPublisher, // front page, "btnabout"
    Guide,          // front page, "btnguide"
    Notes,          // reader page, "btnnote"
    Back,           // every page's "btnexit"
};

struct Route
{
    PageId to;
    Transition transition;
};

// The move for a control of a page; nothing when that page has no such control. Conditions
// (a note exists, the editor agrees to leave) are checked by the page before it announces.
std::optional<Route> routeFor(PageId from, NavControl control);

// How the shell's first showing reaches the front page.
constexpr Route startRoute{PageId::Front, Transition::NoFlick};
