#pragma once
#include <string>

namespace platform {

// A signal that ends the program (other than the interrupts, which unwind:
// SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGUSR1, SIGUSR2 and
// every other whose default action is to end it), and std::terminate, give
// the terminal back first: its saved modes are set again and a reset sequence
// prepared beforehand is written, both with async-signal-safe calls only.
// Then the signal ends the program by its own default action, so that the
// exit status and any core dump are as they would have been.

// Saves the terminal's modes, before curses changes them.
void SaveTerminalModes(int terminal_fd);
// Installs the handlers, where a signal still has its default action.
void CatchFatalSignals();
// From now on a fatal signal writes this sequence to the descriptor.
void ArmTerminalRestore(int fd, const std::string& reset_sequence);
// The terminal is given back by the usual way: nothing left to do on a signal.
void DisarmTerminalRestore();

}  // namespace platform
