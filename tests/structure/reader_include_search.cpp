// Must not compile: a page never includes another page; the shell joins them.
#include "search/searchpanel.h"
