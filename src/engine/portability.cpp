/*
 * Parses numbers through a string stream fixed to the classic locale.
 */
#include "engine/portability.h"

#include <cctype>
#include <locale>
#include <sstream>
#include <string>

namespace eng {

std::optional<double> parseDouble(std::string_view text) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> std::noskipws >> value;
  // The number must reach the end of the text: "1.5 " reads 1.5, yet is refused.
  if (in.fail() || in.peek() != std::istringstream::traits_type::eof()) return std::nullopt;
  return value;
}

}  // namespace eng
