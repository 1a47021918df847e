#pragma once

#include "app/shellpage.h"

// The page on which the reader's notes are edited.
class NoteEditorPage : public ShellPage
{
    Q_OBJECT
public:
    explicit NoteEditorPage(QWidget *parent = nullptr) : ShellPage(PageId::NoteEditor, parent) {}
};
