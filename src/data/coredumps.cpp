#include "data/coredumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define RUVO_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUVO_UNDER_SANITIZER 1
#endif
#endif

void disableCoreDumps()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#ifndef RUVO_UNDER_SANITIZER
    // A core-dump handler behind a pipe (systemd-coredump) may ignore the size limit; a process
    // that is not dumpable is never dumped. The leak checker of a sanitizer build needs to
    // trace the process, so it stays dumpable there.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}
