#pragma once

// The real services behind services/: message boxes shown on the active
// window, and a launcher that opens web addresses with the desktop's
// browser. The program installs them once, before its first window.
void installDesktopServices();
