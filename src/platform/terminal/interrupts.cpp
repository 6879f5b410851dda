#include "platform/terminal/interrupts.h"

#include <signal.h>

#include <initializer_list>

namespace platform {

namespace {

// The one piece of state a signal handler may touch.
volatile sig_atomic_t pending_signal = 0;

extern "C" void NoteSignal(int signal_number) {
  if (pending_signal == 0) pending_signal = signal_number;
}

}  // namespace

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking read or sleep returns, and the flag is seen.
  action.sa_flags = 0;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

int PendingInterrupt() {
  return pending_signal;
}

void NoteInterrupt(int signal_number) {
  if (pending_signal == 0) pending_signal = signal_number;
}

}  // namespace platform
