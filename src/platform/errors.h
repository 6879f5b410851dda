#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A file or device error: its kind ("File not found", "Input past end", ...) and the file.
class FileError : public std::runtime_error {
 public:
  FileError(std::string kind, std::string file, std::string detail = "")
      : std::runtime_error(kind + ": " + file + (detail.empty() ? "" : " (" + detail + ")")),
        kind_(std::move(kind)),
        file_(std::move(file)) {}
  const std::string& kind() const { return kind_; }
  const std::string& file() const { return file_; }

 private:
  std::string kind_;
  std::string file_;
};

// The user ended the program from outside (Ctrl-C, SIGTERM, SIGHUP).
struct Interrupted {
  int signal_number;
};

// A headless key script ran out while the program waited for a key.
struct ScriptEnded {};

// The program handed over to another one (headless front end only; the
// terminal front end replaces the process instead).
struct HandedOver {
  std::string program;
};

}  // namespace platform
