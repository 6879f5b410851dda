#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program.h"
#include "frontends/headless/headless_front_end.h"
#include "machine/machine.h"
#include "shell/activities.h"

// Tests name the program's state and activities without their namespace.
using core::Activity;
using core::Program;

namespace testing_support {

// A headless program in a fresh temporary directory of data files.
class Scenario {
 public:
  // With shipped_data the files of data/ are copied in; otherwise small
  // fixtures: LINK 0 0 0, picture pages that show their page number, an empty
  // zoo and an empty catalog.
  explicit Scenario(bool shipped_data = false);
  ~Scenario();

  // Runs activities from `first` until the program ends, the key script runs
  // out at a key wait, or it hands over to another program. Returns the
  // activity that was running when it stopped (End when it ended by itself).
  Activity Run(Activity first = Activity::StartUp);
  // Keys that answer the fresh-start questions (colour Y, machine 1), then a
  // key that ends the title once it asks for one.
  void AnswerGreeting(char colour = 'Y', char machine = '1');

  // Page 0 as text: 25 rows of 40 characters; 219 shows as '#', 196 as '-',
  // 16 as '>', 0 as ' ', other codes outside 32..126 as '?'.
  std::vector<std::string> ScreenRows() const;
  // One row with trailing blanks removed.
  std::string Row(int row) const;
  uint8_t Character(int row, int column) const;
  uint8_t Attribute(int row, int column) const;
  // True when some row holds the text.
  bool ScreenShows(const std::string& text) const;

  std::filesystem::path File(const std::string& name) const { return dir / name; }
  std::vector<uint8_t> ReadBytes(const std::string& name) const;
  void WriteBytes(const std::string& name, const std::string& bytes) const;

  std::filesystem::path dir;
  platform::HeadlessFrontEnd keys;
  platform::Machine machine;
  Program program;
  Activity stopped_in = Activity::StartUp;
};

// Whether this process holds a file of the directory open (the programs keep none
// open between their reads and changes).
bool HoldsFileOpenIn(const std::filesystem::path& dir);

// The picture file bytes for the given text memory contents (whole pages).
std::string PictureBytes(int first_page, int page_count, const std::vector<uint8_t>& data);

}  // namespace testing_support
