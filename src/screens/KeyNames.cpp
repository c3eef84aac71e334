/*
 * Turns a key code into its display name by range: letters, digits and function keys are computed,
 * the irregular middle block comes from a table.
 */
#include "screens/KeyNames.h"

namespace {

// Names of the codes from Escape (36) to Down (74), in code order.
const char* const kNamedKeys[] = {
    "Escape",  "LControl", "LShift",    "LAlt",   "LSystem", "RControl", "RShift", "RAlt",
    "RSystem", "Menu",     "LBracket",  "RBracket", "SemiColon", "Comma", "Period", "Quote",
    "Slash",   "BSlash",   "Tilde",     "Equal",  "Hyphen",  "Space",    "Enter",  "Back",
    "Tab",     "PgUp",     "PgDown",    "End",    "Home",    "Ins",      "Del",    "Plus",
    "Minus",   "Multiply", "Divide",    "Left",   "Right",   "Up",       "Down"};
constexpr int kFirstNamed = 36;
constexpr int kNamedCount = sizeof(kNamedKeys) / sizeof(kNamedKeys[0]);
// 36 + 39 names = 75. This catches a missing or extra name, but not two names in the wrong order.
static_assert(kFirstNamed + kNamedCount == 75, "named keys end just before Num0");

}  // namespace

std::string GetKeyName(sf::Keyboard::Key key) {
  const int code = static_cast<int>(key);
  // Code 2 gives 'A' + 2, "C". The test for >= 0 lets SFML's Unknown, -1, fall through to the last
  // line.
  if (code >= 0 && code <= 25) return std::string(1, static_cast<char>('A' + code));
  if (code >= 26 && code <= 35) return std::string(1, static_cast<char>('0' + code - 26));
  if (code >= kFirstNamed && code < kFirstNamed + kNamedCount) return kNamedKeys[code - kFirstNamed];
  if (code >= 75 && code <= 84) return "Num" + std::to_string(code - 75);
  if (code >= 85 && code <= 99) return "F" + std::to_string(code - 84);
  if (code == 100) return "Pause";
  return "WAT!!!";
}
