#pragma once

// Makes the program's compiled-in files (":/ruvo/...") available; the static library that
// carries them is otherwise not asked for them by the linker. Safe to call more than once.
void initRuvoResources();
