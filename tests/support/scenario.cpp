/*
 * Runs the program for a test on a scripted keyboard in a temporary directory of its own, and
 * gives back what it left on the screen and in its files. The constructor builds the program and
 * then fills the directory, with small made-up files or with the shipped data. A test queues keys,
 * calls Run, and then reads the screen from the machine's memory, where a cell is a character byte
 * followed by an attribute byte. The destructor deletes the directory, so files have to be read
 * before then.
 */
#include "scenario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "system/errors.h"

namespace testing_support {

namespace {

std::filesystem::path MakeTemporaryDirectory() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path() /
              ("lifeforms-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a directory left by an earlier process is cleared first.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base;
}

void WriteFixtures(const std::filesystem::path& dir) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  write("LINK", " 0             0             0 \r\n\x1a");
  // Pages 1..7: every cell shows the page's digit in white on blue.
  std::vector<uint8_t> pages(7 * 2048, 0);
  // A page takes 2048 bytes but its 1000 cells fill 2000; the last 48 stay zero.
  for (int page = 1; page <= 7; ++page)
    for (int cell = 0; cell < 1000; ++cell) {
      pages[(page - 1) * 2048 + 2 * cell] = static_cast<uint8_t>('0' + page);
      pages[(page - 1) * 2048 + 2 * cell + 1] = 0x17;
    }
  write("KZ-PAGES.PIC", PictureBytes(1, 7, pages));
  std::vector<uint8_t> title(2000, 0);
  for (int cell = 0; cell < 1000; ++cell) {
    title[2 * cell] = 'T';
    title[2 * cell + 1] = 0x0E;
  }
  write("KZ-TITLE.PIC", PictureBytes(0, 1, title));
  write("ZOONAMES.SEQ", "");
  std::string counts;
  for (int i = 0; i < 9; ++i) counts += " 0 \r\n";
  write("SEEDNUMS.SEQ", counts + "\x1a");
}

}  // namespace

std::string PictureBytes(int first_page, int page_count, const std::vector<uint8_t>& data) {
  std::string bytes;
  bytes += static_cast<char>(0xFD);
  auto put16 = [&](int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  };
  put16(0xB800);
  put16(first_page * 2048);
  // A lone page 0 is as long as its data, 2000 bytes for the title. Otherwise data must hold at
  // least page_count * 2048 bytes, 14336 for seven pages, because the append below reads that
  // many.
  int length =
      page_count == 1 && first_page == 0 ? static_cast<int>(data.size()) : page_count * 2048;
  put16(length);
  bytes.append(data.begin(), data.begin() + length);
  return bytes;
}

bool HoldsFileOpenIn(const std::filesystem::path& dir) {
  std::error_code error;
  // The links in /proc/self/fd give resolved paths, so dir is resolved too; a symbolic link in it
  // would otherwise hide a match.
  const std::filesystem::path wanted = std::filesystem::canonical(dir, error);
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::filesystem::path target = std::filesystem::read_symlink(fd.path(), error);
    if (!error && target.parent_path() == wanted) return true;
  }
  return false;
}

Scenario::Scenario(bool shipped_data)
    : dir(MakeTemporaryDirectory()), machine(keys, dir), program(machine) {
  if (shipped_data) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(LIFEFORMS_SOURCE_DIR) / "data"))
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
  } else {
    WriteFixtures(dir);
  }
}

Scenario::~Scenario() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

Activity Scenario::Run(Activity first) {
  Activity next = first;
  try {
    while (next != Activity::End) {
      // Noted before Enter, since an exception brings back no next activity: Run then reports the
      // one that was under way.
      stopped_in = next;
      next = shell::Enter(next, program);
    }
    stopped_in = Activity::End;
  } catch (const platform::ScriptEnded&) {
  } catch (const platform::HandedOver&) {
  }
  return stopped_in;
}

void Scenario::AnswerGreeting(char colour, char machine_key) {
  keys.Type(std::string(1, colour) + std::string(1, machine_key));
  // The title throws away the keys read before it asks for one.
  keys.TypeWhenShown("PRESS ANY KEY TO BEGIN", platform::CharKey(' '));
}

std::vector<std::string> Scenario::ScreenRows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) {
    std::string text;
    for (int column = 1; column <= 40; ++column) {
      uint8_t c = Character(row, column);
      if (c == 219)
        text += '#';
      else if (c == 196)
        text += '-';
      else if (c == 16)
        text += '>';
      else if (c == 0)
        text += ' ';
      else if (c < 32 || c > 126)
        text += '?';
      else
        text += static_cast<char>(c);
    }
    rows.push_back(text);
  }
  return rows;
}

std::string Scenario::Row(int row) const {
  std::string text = ScreenRows()[row - 1];
  // In a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

uint8_t Scenario::Character(int row, int column) const {
  // Rows and columns count from 1: row 24, column 36 is byte 2 * (40 * 23 + 35) = 1910, and its
  // attribute is byte 1911.
  return machine.memory()[2 * (40 * (row - 1) + (column - 1))];
}

uint8_t Scenario::Attribute(int row, int column) const {
  return machine.memory()[2 * (40 * (row - 1) + (column - 1)) + 1];
}

bool Scenario::ScreenShows(const std::string& text) const {
  for (const auto& row : ScreenRows())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// A missing file gives an empty vector, just as an empty file does.
std::vector<uint8_t> Scenario::ReadBytes(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

void Scenario::WriteBytes(const std::string& name, const std::string& bytes) const {
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

}  // namespace testing_support
