// Must not compile: the shared widgets lie below the pages and cannot see them.
#include "reader/readerpage.h"
