#pragma once

// The focus as a screen reader is told it: everything Qt and the program
// tell a reader passes through here (QAccessible's update handler), and two
// kinds of focus are kept from it.
//
// - A focus in a window that a modal dialog blocks: the control cannot take
//   a key, and a reader told so reads the window behind the dialog as
//   though the keys were there.
// - The focus a closing menu hands back is told once the command chosen has
//   run, as it then is. Qt gives the focus back to the window's control
//   before the command runs: a command that opens a dialog had the window
//   behind it read inside the dialog, and one that changes the control
//   (another mode in the list) had it read as it was. A focus told while
//   it waits waits after it, in order; one whose control no longer has the
//   focus, or is blocked by now, is not told.
//
// Installed once, with the program's accessibility; a handler installed
// before it (a test's recorder) gets what it passes on, else the platform's
// bridge does.
void installFocusTold();
