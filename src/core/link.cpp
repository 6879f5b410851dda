/*
 * Passes three small settings between programs through the text file LINK. Reading goes from the
 * file's bytes through ParseLink, which rejects bad values before a LinkValues exists. Writing
 * goes through WriteLinkLocked, whose callers hold the directory's exclusive lock.
 * HandOverThroughLink remembers the old bytes, writes the new values, closes the caller's files
 * and starts the partner, and puts the old bytes back if that start throws.
 */
#include "core/link.h"

#include <filesystem>
#include <optional>
#include <string>

#include "core/data_files.h"
#include "system/directory_lock.h"
#include "system/errors.h"
#include "system/file_reading.h"
#include "system/file_steps.h"

namespace core {

namespace {
// Three numbers with room for blanks around them.
constexpr std::size_t kLargestLink = 1024;

// A LINK field: the number field padded with blanks to the given width.
std::string LinkField(int16_t value, std::size_t width) {
  std::string field = platform::TextWriter::NumberField(value);
  // The size test keeps the unsigned subtraction from wrapping; a field already wider than the
  // width stays whole.
  if (field.size() < width) field.append(width - field.size(), ' ');
  return field;
}
}  // namespace

LinkValues ParseLink(std::vector<uint8_t> bytes) {
  platform::TextReader reader(std::move(bytes), kLinkFile);
  auto read = [&reader](const char* what, long largest) {
    long value = reader.ReadNumber();
    // Tested before the narrower range, so 40000 is an overflow while a speed setting of 7 is a
    // bad format.
    if (value < -32768 || value > 32767)
      throw platform::FileError(platform::ErrorKind::kOverflow, reader.name(),
                                "a value is out of range");
    if (value < 0 || value > largest) {
      throw platform::FileError(platform::ErrorKind::kBadFileFormat, reader.name(),
                                std::string(what) + " " + std::to_string(value) + " is not 0 to " +
                                    std::to_string(largest));
    }
    return static_cast<int16_t>(value);
  };
  LinkValues values;
  // The reads must follow the order in which WriteLinkLocked writes the fields.
  values.ReturnFlag = read("return flag", 1);
  values.ColourMode = read("colour mode", 1);
  values.SpeedSetting = read("speed setting", 5);
  return values;
}

LinkValues ReadLink(platform::Machine& machine) {
  return ParseLink(platform::ReadFileBytes(machine.PathOf(kLinkFile), kLargestLink));
}

namespace {
void WriteLinkLocked(platform::Machine& machine, const LinkValues& values) {
  platform::TextWriter writer;
  writer.Write(LinkField(values.ReturnFlag, 14));
  writer.Write(LinkField(values.ColourMode, 14));
  // Width 0 adds no padding, as no field follows on the line.
  writer.WriteLine(LinkField(values.SpeedSetting, 0));
  writer.Commit(machine.PathOf(kLinkFile));
}
}  // namespace

void WriteLink(platform::Machine& machine, const LinkValues& values) {
  platform::DirectoryLock lock(machine.directory(), platform::DirectoryLock::Mode::kExclusive);
  WriteLinkLocked(machine, values);
}

void HandOverThroughLink(platform::Machine& machine, const platform::Partner& partner,
                         const LinkValues& values, const std::function<void()>& close_files) {
  std::filesystem::path link_path = machine.PathOf(kLinkFile);
  std::optional<std::vector<uint8_t>> old_link;
  std::error_code error;
  {
    // Held until LINK is in place, and let go before the partner starts: it locks the
    // folder in its turn.
    platform::DirectoryLock lock(machine.directory(), platform::DirectoryLock::Mode::kExclusive);
    try {
      // Kept as raw bytes, not parsed, so even a LINK that ParseLink would reject can be put back
      // unchanged.
      if (std::filesystem::exists(link_path, error)) old_link = platform::ReadFileBytes(link_path);
      WriteLinkLocked(machine, values);
    } catch (const platform::FileError& cause) {
      throw LinkNotWritten{cause};
    }
  }
  // Runs only once LINK is written, so a caller that gets LinkNotWritten still has its files open.
  close_files();
  try {
    machine.HandOver(partner);
  } catch (const std::exception&) {
    platform::DirectoryLock lock(machine.directory(), platform::DirectoryLock::Mode::kExclusive);
    if (old_link) {
      platform::ReplaceFile(link_path, std::string(old_link->begin(), old_link->end()));
    } else {
      // There was no LINK before, so none is left; the error code overload keeps a failed removal
      // from replacing the exception being handled.
      std::filesystem::remove(link_path, error);
    }
    throw;
  }
}

}  // namespace core
