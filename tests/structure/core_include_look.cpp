// Must not compile: the window-free core sees no widget code.
#include "look/theme.h"
