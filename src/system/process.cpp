/*
 * Replaces the running program through execv, and finds the running executable's folder through
 * Linux's /proc.
 */
#include "system/process.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "system/errors.h"

namespace platform {

void ReplaceProcess(const std::string& program_path, const std::vector<std::string>& arguments) {
  // A successful execv discards the stdio buffers, so pending output would be lost.
  std::fflush(nullptr);
  std::vector<std::string> words{program_path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into words, which must not change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(program_path.c_str(), argv.data());
  throw ErrnoError(errno, std::filesystem::path(program_path).filename().string());
}

std::string ThisProgramFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return self.parent_path().string();
}

}  // namespace platform
