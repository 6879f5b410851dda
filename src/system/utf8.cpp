/*
 * Checks, decodes and encodes UTF-8. Utf8Length holds the validity rules, and both decoders rely
 * on it: at a bad byte NextUtf8 yields kNotACharacter and goes on, while DecodeUtf8 gives up the
 * whole text. Utf8 goes the other way.
 */
#include "system/utf8.h"

namespace platform {

// The caller keeps i below bytes.size(), since the lead byte is read before the bounds check.
std::size_t Utf8Length(std::string_view bytes, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  // Bytes 0x80 to 0xC1 get 0: continuation bytes, and two leads that could only start over-long
  // forms.
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  unsigned char second = byte(i + 1);
  // Over-long forms, UTF-16 surrogates and code points above U+10FFFF.
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second >= 0xA0) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second >= 0x90) return 0;
  return length;
}

// Needs at before end, as Utf8Length reads the first byte unchecked.
char32_t NextUtf8(const uint8_t*& at, const uint8_t* end) {
  const std::string_view rest(reinterpret_cast<const char*>(at),
                              static_cast<std::size_t>(end - at));
  const std::size_t length = Utf8Length(rest, 0);
  if (length == 0) {
    ++at;
    return kNotACharacter;
  }
  // The shift leaves the lead's payload bits: for E2 82 AC the mask is 0x0F, giving 2, then 0x82,
  // then 0x20AC.
  char32_t code_point = length == 1 ? at[0] : at[0] & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) code_point = (code_point << 6) | (at[k] & 0x3F);
  at += length;
  return code_point;
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) return std::nullopt;
    const auto* at = reinterpret_cast<const uint8_t*>(text.data() + i);
    out += NextUtf8(at, at + length);
    i += length;
  }
  return out;
}

std::string Utf8(char32_t code_point) {
  std::string out;
  char32_t c = code_point;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace platform
