#include "system/interrupts.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace platform {

namespace {

// The state a signal handler may touch.
volatile sig_atomic_t pending_signal = 0;
// A byte written here by a handler ends a wait that began before the signal
// came, which a flag alone could not.
int wake_pipe[2] = {-1, -1};
void (*curses_resize_handler)(int) = nullptr;
void (*curses_stop_handler)(int) = nullptr;
// Set when the program went on after a stop: curses has repainted the terminal.
volatile sig_atomic_t resumed = 0;

void Wake() {
  if (wake_pipe[1] < 0) return;
  int saved = errno;
  char byte = 0;
  // A full pipe already wakes the wait.
  [[maybe_unused]] ssize_t n = ::write(wake_pipe[1], &byte, 1);
  errno = saved;
}

extern "C" void NoteSignal(int signal_number) {
  if (pending_signal == 0) pending_signal = signal_number;
  Wake();
}

extern "C" void NoteResize(int signal_number) {
  if (curses_resize_handler != nullptr) curses_resize_handler(signal_number);
  Wake();
}

extern "C" void NoteStop(int signal_number) {
  // Curses gives the terminal back, stops the program and takes the terminal
  // again when it goes on.
  if (curses_stop_handler != nullptr) curses_stop_handler(signal_number);
  resumed = 1;
  Wake();
}

// Puts the handler in front of the one curses installed, which it calls first.
void Chain(int signal_number, void (*handler)(int), void (*&curses_handler)(int)) {
  struct sigaction old {};
  if (sigaction(signal_number, nullptr, &old) != 0) return;
  if (old.sa_handler == handler) return;
  bool plain =
      (old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN;
  // A signal curses left alone is left alone here too.
  if (!plain) return;
  curses_handler = old.sa_handler;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal_number, &action, nullptr);
}

void MakeWakePipe() {
  if (wake_pipe[0] >= 0) return;
  if (::pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) wake_pipe[0] = wake_pipe[1] = -1;
}

void EmptyWakePipe() {
  char bytes[64];
  while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void CatchInterrupts() {
  MakeWakePipe();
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

void WakeOnResize() {
  MakeWakePipe();
  Chain(SIGWINCH, NoteResize, curses_resize_handler);
  Chain(SIGTSTP, NoteStop, curses_stop_handler);
}

bool TakeResumed() {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

bool WaitForInputOrSignal(int fd, std::chrono::nanoseconds longest) {
  pollfd watched[2] = {{wake_pipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
  timespec limit{};
  timespec* timeout = nullptr;
  if (longest.count() >= 0) {
    limit.tv_sec = static_cast<time_t>(longest.count() / 1000000000);
    limit.tv_nsec = static_cast<long>(longest.count() % 1000000000);
    timeout = &limit;
  }
  int ready = ::ppoll(watched, fd >= 0 ? 2 : 1, timeout, nullptr);
  if (ready <= 0) return false;
  if (watched[0].revents != 0) EmptyWakePipe();
  return fd >= 0 && watched[1].revents != 0;
}

}  // namespace platform
