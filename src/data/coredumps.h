#pragma once

// Keeps the process from ever writing a core dump: its memory holds the library key and
// decrypted PDFs, which must not land in a file another program or user may read. Called first
// thing in main().
void disableCoreDumps();
