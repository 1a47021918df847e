#pragma once

#include "app/shellpage.h"

// The page on which a publication is read.
class ReaderPage : public ShellPage
{
    Q_OBJECT
public:
    explicit ReaderPage(QWidget *parent = nullptr) : ShellPage(PageId::Reader, parent) {}
};
