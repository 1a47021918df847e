#pragma once

#include <QString>
#include <QStringList>

// Full-text match expressions come in two dialects of the engine's FTS3/FTS4 parser:
//
//  - enhanced: AND, OR, NOT and brackets, AND (explicit or implied by juxtaposition) binding
//    tighter than OR. The query language of the search panel writes this one.
//  - standard: no brackets, AND and NOT are ordinary words, and OR binds tighter than the
//    implied AND, so "a OR b c" means (a OR b) AND c.
//
// An engine built without the enhanced syntax still runs every AND/OR expression once it is in
// conjunctive normal form: a conjunction of OR-groups, written as the groups separated by
// spaces.
//
// toStandardQuerySyntax() parses the expression exactly as the engine's enhanced parser does
// (keywords only in capitals and only where a node starts, a bare stretch of text read one
// token at a time, empty brackets and token-less stretches skipped) and writes its conjunctive
// normal form in the standard syntax. Examples:
//
//   law AND civil                    -> law civil
//   (law OR rule) AND civil          -> law OR rule civil
//   (a AND b) OR c                   -> a OR c b OR c
//   (a AND b) OR a                   -> a
//   "civil law" OR "contr*"          -> "civil law" OR "contr*"
//   x OR a.b                         -> x OR a x OR b     (a bare "a.b" is two tokens)
//
// Word boundaries of bare text follow the unicode61 tokenizer, which the libraries use.
// Columns: the names of the full-text table's columns, so that "content:law" keeps its column
// filter as the enhanced parser would; with none given no column filter is recognised.
//
// Throws RuvoError (Persian text) when the enhanced parser would reject the expression
// (unbalanced brackets or quotes, misplaced operators), when it uses NOT or NEAR (the search
// language never makes them), and when the normal form outgrows what the engine accepts
// (distributing OR over AND can multiply the groups; the work is capped, never exponential).
// A blank expression gives an empty text.
QString toStandardQuerySyntax(const QString &enhanced, const QStringList &columns = {});
