/*
 * Replaces the running process by another program, and finds the folder of the running executable.
 * execv returns only on failure, so whatever follows it deals with an error.
 */
#include "platform/process.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/errors.h"

namespace platform {

void ReplaceProcess(const std::string& program_path, const std::vector<std::string>& arguments) {
  // Buffered output would be lost with the old process image.
  std::fflush(nullptr);
  std::vector<std::string> words{program_path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into words, which must not change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(program_path.c_str(), argv.data());
  // Saved before the path work below can alter errno.
  int error = errno;
  std::string name = std::filesystem::path(program_path).filename().string();
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      throw FileError("File not found", name);
    case EACCES:
    case EPERM:
      throw FileError("Permission denied", name);
    case ENOEXEC:
      throw FileError("Bad file format", name, "not a program this system can run");
    default:
      throw FileError("Device I/O error", name, std::strerror(error));
  }
}

std::string ThisProgramFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return self.parent_path().string();
}

}  // namespace platform
