#include "core/link.h"

#include <string>

#include "core/data_files.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace core {

namespace {
// A LINK field: the number field padded with blanks to the given width.
std::string LinkField(int16_t value, std::size_t width) {
  std::string field = platform::TextWriter::NumberField(value);
  if (field.size() < width) field.append(width - field.size(), ' ');
  return field;
}
}  // namespace

LinkValues ReadLink(platform::Machine& machine) {
  platform::TextReader reader(machine.PathOf(kLinkFile));
  LinkValues values;
  auto read = [&reader]() {
    long value = reader.ReadNumber();
    if (value < -32768 || value > 32767)
      throw platform::FileError(platform::ErrorKind::kOverflow, reader.name(),
                                "a value is out of range");
    return static_cast<int16_t>(value);
  };
  values.ReturnFlag = read();
  values.ColourMode = read();
  values.SpeedSetting = read();
  return values;
}

void WriteLink(platform::Machine& machine, const LinkValues& values) {
  platform::TextWriter writer;
  writer.Write(LinkField(values.ReturnFlag, 14));
  writer.Write(LinkField(values.ColourMode, 14));
  writer.WriteLine(LinkField(values.SpeedSetting, 0));
  writer.Commit(machine.PathOf(kLinkFile));
}

}  // namespace core
