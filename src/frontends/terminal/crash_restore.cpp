#include "frontends/terminal/crash_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>

namespace platform {

namespace {

// All that a handler reads; written only while the signals are not yet armed.
volatile sig_atomic_t armed = 0;
bool modes_saved = false;
int modes_fd = -1;
termios saved_modes{};
int reset_fd = -1;
char reset_sequence[512];
std::size_t reset_length = 0;
std::terminate_handler previous_terminate = nullptr;
// Room to run the handler when the program's own stack has overflowed.
alignas(16) char alternate_stack[64 * 1024];

void GiveBackTerminal() {
  if (!armed) return;
  armed = 0;
  if (modes_saved) ::tcsetattr(modes_fd, TCSANOW, &saved_modes);
  std::size_t sent = 0;
  while (sent < reset_length) {
    ssize_t n = ::write(reset_fd, reset_sequence + sent, reset_length - sent);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
}

extern "C" void RestoreAndEnd(int signal_number) {
  GiveBackTerminal();
  // SA_RESETHAND has put the default action back and SA_NODEFER leaves the
  // signal unblocked: raising it again ends the program as it would have.
  ::raise(signal_number);
}

void RestoreAndTerminate() {
  GiveBackTerminal();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

}  // namespace

void SaveTerminalModes(int terminal_fd) {
  modes_fd = terminal_fd;
  modes_saved = ::tcgetattr(terminal_fd, &saved_modes) == 0;
}

void CatchFatalSignals() {
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  bool on_stack = ::sigaltstack(&stack, nullptr) == 0;
  struct sigaction action {};
  action.sa_handler = RestoreAndEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER | (on_stack ? SA_ONSTACK : 0);
  auto catch_signal = [&action](int signal_number) {
    // Caught in the one call that tells what was there: a signal the program
    // was started with ignored (or handled) gets that back and stays so.
    struct sigaction old {};
    if (sigaction(signal_number, &action, &old) == 0 && old.sa_handler != SIG_DFL)
      sigaction(signal_number, &old, nullptr);
  };
  for (int signal_number :
       {SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,
        SIGALRM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS}) {
    catch_signal(signal_number);
  }
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
    catch_signal(signal_number);
  if (previous_terminate == nullptr) previous_terminate = std::set_terminate(RestoreAndTerminate);
}

void ArmTerminalRestore(int fd, const std::string& sequence) {
  armed = 0;
  reset_fd = fd;
  reset_length = std::min(sequence.size(), sizeof reset_sequence);
  std::memcpy(reset_sequence, sequence.data(), reset_length);
  armed = 1;
}

void DisarmTerminalRestore() {
  armed = 0;
}

}  // namespace platform
