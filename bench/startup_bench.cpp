// From the start of the program in a terminal to its first menu drawn, beside
// a bare curses menu (bench/bare_menu) started the same way in the same run:
// each is started on a pseudo-terminal of 100 x 30 as xterm-256color, pinned
// to one processor (the benchmark itself, the terminal's reader, to another
// where it may), and timed from the fork to the moment its output shows the
// cursor (both show it once the menu is drawn). Then it is stopped, and its
// processor time so far (the program's with the start of what it does after
// its first frame, until the stop takes), its peak resident memory and the
// shared libraries it has mapped are read; then it is ended as an interrupt
// ends it. The program makes a return
// start, straight to the main menu, in a folder of its own with the starter
// data. The two are started in turn, 101 times each, so that both see the
// same machine; the medians are compared, wall time and processor time.
// LIFEFORMS_BENCH_PROGRAM names another build of the program to start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Start {
  double milliseconds = 0;
  double cpu_milliseconds = 0;
  double peak_megabytes = 0;
  int libraries = 0;
  bool sdl = false;
  bool window_module = false;
};

// What the stopped process has taken: its processor time, its peak resident
// size and its shared libraries.
void ReadProcess(pid_t pid, Start& start) {
  clockid_t clock;
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &used) == 0)
    start.cpu_milliseconds = used.tv_sec * 1e3 + used.tv_nsec / 1e6;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) start.peak_megabytes = std::stod(line.substr(6)) / 1024.0;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> libraries;
  for (std::string line; std::getline(maps, line);) {
    std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string path = line.substr(slash);
    if (path.find(".so") != std::string::npos) libraries.insert(path);
  }
  start.libraries = static_cast<int>(libraries.size());
  for (const std::string& path : libraries) {
    start.sdl = start.sdl || path.find("libSDL2") != std::string::npos;
    start.window_module = start.window_module || path.find("lifeforms-window") != std::string::npos;
  }
}

Start StartOnce(const std::string& program, const std::filesystem::path& folder, int processor) {
  winsize size{};
  size.ws_row = 30;
  size.ws_col = 100;
  int master = -1;
  auto begun = std::chrono::steady_clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) std::abort();
  if (pid == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    sched_setaffinity(0, sizeof one, &one);
    if (chdir(folder.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The cursor shown (the end of xterm's cnorm): the menu is drawn.
  const std::string shown = "\x1b[?25h";
  std::string output;
  Start start;
  while (true) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 5000) <= 0) break;
    char buffer[4096];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
    if (output.find(shown) != std::string::npos) {
      std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - begun;
      start.milliseconds = taken.count();
      // Stopped first: a running process's clock is only brought up to date
      // when it next leaves the processor.
      kill(pid, SIGSTOP);
      int status = 0;
      waitpid(pid, &status, WUNTRACED);
      ReadProcess(pid, start);
      break;
    }
  }
  // Ended as an interrupt from its user ends it, having done what it does
  // after its first frame: killed in the middle of that, it would leave the
  // next start a change to recover, which no start of a user's follows.
  kill(pid, SIGTERM);
  kill(pid, SIGCONT);
  auto ending = std::chrono::steady_clock::now();
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - ending > std::chrono::seconds(2)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    // What it sends as it ends is read, so that it never waits to send it.
    pollfd ready{master, POLLIN, 0};
    char buffer[4096];
    if (poll(&ready, 1, 10) > 0 && read(master, buffer, sizeof buffer) <= 0) usleep(1000);
  }
  close(master);
  if (start.milliseconds == 0) {
    std::fprintf(stderr, "%s never showed its menu\n", program.c_str());
    std::abort();
  }
  return start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Least(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

void BM_StartToMenu(benchmark::State& state) {
  auto folder =
      std::filesystem::temp_directory_path() / ("lifeforms-start-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(LIFEFORMS_SOURCE_DIR) / "data"))
    std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  // The starts on one processor, the benchmark on another of those it may
  // use: a terminal's reader does not run on the program's processor.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  int processor = sched_getcpu();
  for (int other = 0; other < CPU_SETSIZE; ++other) {
    if (other == processor || !CPU_ISSET(other, &allowed)) continue;
    cpu_set_t reader;
    CPU_ZERO(&reader);
    CPU_SET(other, &reader);
    sched_setaffinity(0, sizeof reader, &reader);
    break;
  }
  const char* chosen = std::getenv("LIFEFORMS_BENCH_PROGRAM");
  const std::string program_path = chosen != nullptr && *chosen != 0 ? chosen : LIFEFORMS_PROGRAM;
  std::vector<double> program_ms, bare_ms, program_cpu_ms, bare_cpu_ms;
  Start program, bare;
  for (auto _ : state) {
    // One of each, in turn, so that both see the same machine. A return start
    // each time: the program marks LINK as read.
    std::ofstream(folder / "LINK", std::ios::binary) << " 1             1             0 \r\n\x1a";
    program = StartOnce(program_path, folder, processor);
    bare = StartOnce(LIFEFORMS_BARE_MENU, folder, processor);
    program_ms.push_back(program.milliseconds);
    bare_ms.push_back(bare.milliseconds);
    program_cpu_ms.push_back(program.cpu_milliseconds);
    bare_cpu_ms.push_back(bare.cpu_milliseconds);
  }
  std::filesystem::remove_all(folder);
  state.counters["ms_min"] = Least(program_ms);
  state.counters["ms_median"] = Median(program_ms);
  state.counters["bare_ms_min"] = Least(bare_ms);
  state.counters["bare_ms_median"] = Median(bare_ms);
  state.counters["vs_bare_min"] = Least(program_ms) / Least(bare_ms);
  state.counters["vs_bare_median"] = Median(program_ms) / Median(bare_ms);
  state.counters["cpu_ms_median"] = Median(program_cpu_ms);
  state.counters["bare_cpu_ms_median"] = Median(bare_cpu_ms);
  state.counters["cpu_vs_bare_median"] = Median(program_cpu_ms) / Median(bare_cpu_ms);
  state.counters["peak_MB"] = program.peak_megabytes;
  state.counters["bare_peak_MB"] = bare.peak_megabytes;
  state.counters["libraries"] = program.libraries;
  state.counters["bare_libraries"] = bare.libraries;
  state.counters["sdl_mapped"] = program.sdl || program.window_module;
}
BENCHMARK(BM_StartToMenu)->Iterations(101)->Unit(benchmark::kMillisecond);

}  // namespace
