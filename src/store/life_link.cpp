/*
 * Packs a name, a zoo record and a checksum into a base64url code, and unpacks such a code again.
 * Decoding works from the outside in: it strips the link, tests the length, decodes, compares the
 * check, and then judges the name and the record. Each step relies on the ones before it, and the
 * first to fail supplies the message, returned as the string of the variant.
 */
#include "store/life_link.h"

#include <array>

#include "store/collection_files.h"
#include "system/base64.h"

namespace store {

namespace {

constexpr std::size_t kCheckLength = 4;
// 8 + 56 + 4 = 68 bytes.
constexpr std::size_t kPayloadLength = kNameLength + kZooRecordLength + kCheckLength;

constexpr std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Takes one bit per turn, lowest first, so the polynomial stands in its bit-reversed form. The
    // table holds the result of all eight turns for each byte value, which lets Crc32 go a byte at
    // a time.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// The CRC-32 of zlib and PNG.
uint32_t Crc32(const std::vector<uint8_t>& bytes, std::size_t length) {
  static constexpr std::array<uint32_t, 256> kTable = CrcTable();
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) crc = kTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

std::string EncodeLifeLink(const std::string& name, const std::vector<uint8_t>& record) {
  const std::string fitted = FitName(name);
  std::vector<uint8_t> payload(fitted.begin(), fitted.end());
  payload.insert(payload.end(), record.begin(), record.end());
  // A short record is filled with zero bytes and a long one cut, so the check is made over 64
  // bytes and the code has a fixed length.
  payload.resize(kNameLength + kZooRecordLength, 0);
  const uint32_t check = Crc32(payload, payload.size());
  // The lowest byte goes first: 0x11223344 is stored as 44 33 22 11. DecodeLifeLink joins the
  // bytes in the same order.
  for (int k = 0; k < 4; ++k) payload.push_back(static_cast<uint8_t>(check >> (8 * k)));
  return platform::Base64(payload, platform::Base64Alphabet::kUrl);
}

std::string LifeLinkOf(const std::string& base, const std::string& name,
                       const std::vector<uint8_t>& record) {
  return base + kLinkFragment + EncodeLifeLink(name, record);
}

std::variant<LinkedLifeForm, std::string> DecodeLifeLink(const std::string& code_or_link) {
  std::string code = code_or_link;
  // A bare code has no fragment mark and is kept whole.
  if (auto at = code.find(kLinkFragment); at != std::string::npos)
    code = code.substr(at + std::string(kLinkFragment).size());
  // The code ends where a link's next fragment field would begin.
  if (auto end = code.find('&'); end != std::string::npos) code.resize(end);
  if (code.empty()) return std::string("the link holds no life form code");
  // Rounds up to whole characters of 6 bits: 68 bytes are 544 bits, which need 91 characters.
  // Those carry 546 bits, so two are spare.
  const std::size_t expected = (kPayloadLength * 8 + 5) / 6;
  if (code.size() != expected)
    return "the code is " + std::to_string(code.size()) + " characters long, not " +
           std::to_string(expected) + ": part of it is missing or extra";
  std::optional<std::vector<uint8_t>> decoded =
      platform::FromBase64(code, platform::Base64Alphabet::kUrl);
  if (!decoded) return std::string("the code holds a character that no code has");
  // Several last characters could decode to the same bytes, so the bytes are encoded again below
  // and must give the very same code.
  const std::vector<uint8_t>& payload = *decoded;
  // The last character's spare bits are always 0 in a code this program made.
  if (payload.size() != kPayloadLength ||
      platform::Base64(payload, platform::Base64Alphabet::kUrl) != code)
    return std::string("the code is damaged: its last character is wrong");
  uint32_t check = 0;
  for (int k = 0; k < 4; ++k)
    check |= static_cast<uint32_t>(payload[kNameLength + kZooRecordLength + k]) << (8 * k);
  if (check != Crc32(payload, kNameLength + kZooRecordLength))
    return std::string("the code is damaged: its check does not match");
  LinkedLifeForm linked;
  linked.name.assign(payload.begin(), payload.begin() + kNameLength);
  linked.record.assign(payload.begin() + kNameLength,
                       payload.begin() + kNameLength + kZooRecordLength);
  // The name is folded into the zoo's alphabet, as a typed one is.
  if (linked.name.find_first_not_of(' ') == std::string::npos)
    return std::string("the code's name is only blanks");
  if (auto problem = ZooNameProblem(linked.name))
    return "the code's name is no zoo name: " + *problem;
  // Folding waits until the name has passed, since ZooNameFrom does not refuse anything itself.
  linked.name = ZooNameFrom(linked.name);
  // A matching check shows only that the code arrived as it was made; the values in it may still
  // be unfit to grow.
  if (auto problem = ZooRecordProblem(ZooRecordValues(linked.record)))
    return "the code's life form cannot grow: " + *problem;
  return linked;
}

}  // namespace store
