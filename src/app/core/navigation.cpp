/*
 * Answers where a control leads by searching a fixed table keyed by page and control. It holds no
 * state: the caller supplies the page it is on and carries out the move.
 */
#include "app/core/navigation.h"

namespace {

struct Move
{
    PageId from;
    NavControl control;
    Route route;
};

// Keep each pair of page and control unique, since the first match wins. Back needs a row per
// page: from NoteEditor it leads to Reader, from Reader to Front.
constexpr Move moves[] = {
    {PageId::Front, NavControl::Library, {PageId::Reader, Transition::Blend}},
    {PageId::Front, NavControl::AboutPublisher, {PageId::AboutPublisher, Transition::NoFlick}},
    {PageId::Front, NavControl::Guide, {PageId::Help, Transition::NoFlick}},
    {PageId::Reader, NavControl::Back, {PageId::Front, Transition::Blend}},
    {PageId::Reader, NavControl::Notes, {PageId::NoteEditor, Transition::Blend}},
    {PageId::NoteEditor, NavControl::Back, {PageId::Reader, Transition::Blend}},
    {PageId::Help, NavControl::Back, {PageId::Front, Transition::NoFlick}},
    {PageId::AboutPublisher, NavControl::Back, {PageId::Front, Transition::NoFlick}},
};

} // namespace

std::optional<Route> routeFor(PageId from, NavControl control)
{
    for (const Move &move : moves) {
        if (move.from == from && move.control == control)
            return move.route;
    }
    // Front with Back, for example, has no row and ends here.
    return std::nullopt;
}
