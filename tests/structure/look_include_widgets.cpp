// Must not compile: the look lies below the widgets.
#include "widgets/statebutton.h"
