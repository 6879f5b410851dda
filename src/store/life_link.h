#pragma once
// A life form as a short code that travels in a link: index.html#lf=CODE. The code
// is the name's 8 bytes, the 56-byte zoo record and a CRC-32 of both, in base64url
// without padding. Both programs and the browser page read and make the same code.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace store {

// The part of a link before the code.
inline constexpr const char* kLinkFragment = "#lf=";
inline constexpr const char* kDefaultLinkBase = "index.html";

struct LinkedLifeForm {
  std::string name;             // 8 characters of the zoo's alphabet, blank-padded
  std::vector<uint8_t> record;  // a zoo record, 56 bytes, whose values are fit to grow
};

// The code of a life form named `name` (fitted to 8 characters) with its zoo record.
std::string EncodeLifeLink(const std::string& name, const std::vector<uint8_t>& record);
// The link: the base, then #lf= and the code.
std::string LifeLinkOf(const std::string& base, const std::string& name,
                       const std::vector<uint8_t>& record);

// The life form of a code, or a few words on what is wrong with it ("the code is
// damaged: its check does not match"). A whole link is taken too: whatever comes
// before #lf= is left aside. Small letters of the name become capitals; a name with
// characters outside the zoo's alphabet is refused (see store::ZooNameProblem).
std::variant<LinkedLifeForm, std::string> DecodeLifeLink(const std::string& code_or_link);

}  // namespace store
