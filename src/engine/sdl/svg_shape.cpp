/*
 * Works out an SVG's fitted width over height from the text of its opening tag alone. The first
 * "<svg" up to the next ">" is searched for both attributes, each is read as a positive number of
 * pixels, and the fitting arithmetic is done on the result. Whatever cannot be read this way gives
 * nothing, never a guess.
 */
#include "engine/sdl/svg_shape.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace eng::sdl {
namespace {

// The value of `name` in the element `tag` (quoted either way); empty when it is not there.
std::string_view attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const char before = at > 0 ? tag[at - 1] : ' ';
    // Requires white space before the match, so the "width" inside "stroke-width" is passed over
    // and the search goes on.
    if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
    std::size_t i = at + name.size();
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const std::size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(i + 1, end - i - 1);
  }
  return {};
}

// A length in pixels ("120", "120.5", "120px"); nothing for other units or no number.
std::optional<float> pixels(std::string_view text) {
  if (text.ends_with("px")) text.remove_suffix(2);
  if (text.empty() || text.size() > 32) return std::nullopt;
  // strtof needs a terminating zero, which a view into the SVG does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  // The whole text must be used up, so "50%" or "10em" is refused and not read as 50 or 10.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> fittedAspect(std::string_view svg, int box) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string_view::npos || box <= 0) return std::nullopt;
  const std::size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = svg.substr(open, close - open);
  const auto width = pixels(attribute(tag, "width")), height = pixels(attribute(tag, "height"));
  if (!width || !height) return std::nullopt;
  const float side = static_cast<float>(box);
  const float scale = std::min(side / *width, side / *height);
  // Rounding up shifts the aspect: 512 × 100 in a box of 64 scales by 0.125 to 64 × 12.5, then 64
  // × 13, giving about 4.92 where the plain ratio is 5.12.
  const float fittedWidth = std::ceil(*width * scale), fittedHeight = std::ceil(*height * scale);
  if (!(fittedWidth > 0 && fittedHeight > 0)) return std::nullopt;
  return fittedWidth / fittedHeight;
}

}  // namespace eng::sdl
