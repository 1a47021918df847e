#pragma once

// Whether the system says a network connection is up. Where the system cannot tell (no
// network-information backend, or an unknown answer) the answer is yes: the exchange itself
// will find out. Call on the application's thread.
bool systemSaysConnected();
