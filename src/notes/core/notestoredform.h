#pragma once

#include "notes/core/notedocument.h"

#include <QByteArray>
#include <QString>

// The stored form of a note document: the bytes kept in the `note` column of tblnotes.
//
// Version 1. Integers are little-endian; "i32" is a signed 32-bit number, "u8" one byte;
// a text is an i32 count of UTF-16 code units followed by the code units (little-endian).
// A colour is 0xRRGGBB in an i32; an optional colour is u8 0 (none) or u8 1 and the colour.
//
//   magic        8 bytes "RUVONOTE"
//   version      i32 = 1
//   layout       i32 left, top, right, bottom margin (pixels, 0..2000); optional background
//   char formats i32 count, then each:
//                  text family; i32 point size (1..1638); i32 colour; optional background;
//                  u8 flags: 1 bold, 2 italic, 4 underline, 8 strike-out, 16 right to left,
//                  32 superscript (other bits must be clear)
//   para formats i32 count, then each:
//                  u8 alignment (0 left, 1 right, 2 centre, 3 justify);
//                  i32 line spacing (percent, 50..500); optional background;
//                  u8 flags: 1 right to left (other bits must be clear)
//   body         paragraphs (below), then the end of the bytes
//
//   paragraphs   i32 count, then each paragraph:
//                  i32 paragraph format (index into para formats);
//                  u8 flags: 1 page break before (other bits must be clear);
//                  i32 item count, then each item:
//                    u8 kind; i32 char format (index into char formats); then by kind:
//                    0 text run:       text
//                    1 footnote:       paragraphs (its own; no footnote inside a footnote)
//                    2 note reference: nothing (only inside a footnote)
//                    3 picture:        i32 shown width, i32 shown height (1..10000 pixels);
//                                      i32 byte count and the encoded image
//
// Each format is written once and shared by every run or paragraph that has it; formats no
// run uses are not written. Footnote numbers are not stored (they follow from the order).
//
// Reading is strict and bounded: the whole value may be at most kMaxStoredNoteSize bytes;
// every count is checked against the bytes that are left before anything is made; a document
// may hold at most kMaxNoteElements paragraphs and items together; every index, enumeration,
// flag and range is checked; bytes after the body are an error. A value that is not this form,
// or of a version this program does not know, is reported as such and never guessed at.
// An empty value (a note row without a document yet) reads as an empty document.

constexpr qsizetype kMaxStoredNoteSize = 64 * 1024 * 1024;
constexpr int kMaxNoteElements = 1000000;
constexpr int kMaxNotePictureSide = 10000;

struct NoteReadResult
{
    enum class Status {
        Ok,
        UnknownForm,         // not this program's note form (another editor's bytes, garbage)
        UnsupportedVersion,  // this form, of a version this program cannot read
        Damaged,             // this form, but truncated, inconsistent or out of bounds
        TooLarge,            // longer than kMaxStoredNoteSize
    };

    Status status = Status::Ok;
    NoteDocument document;  // empty unless status is Ok
    QString detail;         // what was wrong, in English, for tests and diagnostics

    bool ok() const { return status == Status::Ok; }
};

NoteReadResult readStoredNote(const QByteArray &bytes);

QByteArray writeStoredNote(const NoteDocument &document);
