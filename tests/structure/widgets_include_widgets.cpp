// Compiles: what a library links it may include. The twin of the probes that must fail, so
// that they fail for the include alone.
#include "widgets/statebutton.h"
#include "look/theme.h"
#include "data/persiandigits.h"
