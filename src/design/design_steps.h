#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct Program;

// Steps of the design pages that live in their own files.
namespace design {

// Page 3, choice 4: sizes the habitat with the cursor keys until Enter.
void AdjustHabitat(Program& program);

// Page 6: the user types the colour chain, one colour a line.
void EnterOwnColourChain(Program& program);

// Reads one line typed at the cursor, echoed and editable with Backspace,
// ended by Enter. At most `width` characters are taken, so the echo never
// leaves its field.
std::string ReadTypedLine(Program& program, int width);

// The leading number of a typed text, rounded to the nearest whole number,
// halves away from zero; text without a leading number is 0. Empty when the
// number does not fit in 16 bits.
std::optional<int16_t> TypedNumber(const std::string& text);

}  // namespace design
