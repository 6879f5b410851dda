#pragma once
#include <chrono>

namespace platform {

// Ctrl-C, SIGTERM and SIGHUP end the program at once but cleanly: their
// handlers only note the signal, and the front end throws Interrupted at its
// next key read or sleep, so that the stack unwinds, files close and the
// terminal or the window is given back. Installed before curses or SDL
// starts, so that they keep their own hands off these signals.
void CatchInterrupts();

// The signal noted so far, or 0.
int PendingInterrupt();

// Notes an interrupt that came another way (Ctrl-C read as a key in raw mode).
void NoteInterrupt(int signal_number);

// After curses has set up its handlers: a resize also wakes a wait, and so
// does going on after a stop (SIGTSTP), which curses handles.
void WakeOnResize();
// True once after the program went on after a stop: curses has repainted the
// terminal from its own idea of it.
bool TakeResumed();

// Waits until the descriptor has input (when not -1), a signal came (an
// interrupt or a resize) or the time passed; a negative time waits without
// end. True when the descriptor has input.
bool WaitForInputOrSignal(int fd, std::chrono::nanoseconds longest);

}  // namespace platform
