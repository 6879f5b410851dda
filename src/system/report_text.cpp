#include "system/report_text.h"

#include <new>
#include <stdexcept>
#include <system_error>

#include "system/errors.h"
#include "system/utf8.h"

namespace platform {

std::string EscapedText(std::string_view bytes, std::size_t max_chars) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (chars == max_chars) return text + "...";
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80) {
      if (std::size_t length = Utf8Length(bytes, i)) {
        text.append(bytes.substr(i, length));
        i += length;
        ++chars;
        continue;
      }
    }
    if (c < 32 || c >= 127) {
      text += "\\x";
      text += kHex[c >> 4];
      text += kHex[c & 15];
    } else {
      text += static_cast<char>(c);
    }
    ++i;
    ++chars;
  }
  return text;
}

std::string ReportOf(const std::exception& error) {
  // The program's own errors already cut what they quote; the limit only guards the line.
  // The program's own reports are runtime errors; the library's system errors are not
  // worded for a user.
  if (dynamic_cast<const std::runtime_error*>(&error) != nullptr &&
      dynamic_cast<const std::system_error*>(&error) == nullptr)
    return EscapedText(error.what(), 300);
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "Out of memory";
  return "stopped by an unexpected failure";
}

}  // namespace platform
