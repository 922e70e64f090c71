/*
 * Converts lists of numbers and of reviews to and from a JSON object that holds them under "list".
 * Both encoders build an array and finish in encodeArray(); both decoders go through decode(),
 * which is given the function that reads one element. Decoding is all or nothing: one element that
 * does not fit makes the whole result empty, so a caller never receives a shortened list.
 */
#include "platform/list_record.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace list_record {
namespace {

using Json = nlohmann::ordered_json;

std::optional<int> readInt(const Json& element) {
  // Reading a float or an out-of-range number as an int would silently change it.
  if (!element.is_number_integer()) return std::nullopt;
  // The parser stores non-negative numbers as unsigned and negative ones as signed, and each kind
  // is checked in its own type. Read as a signed 64-bit value, 18446744073709551615 would become
  // -1 and pass the range check.
  if (element.is_number_unsigned()) {
    const auto value = element.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  const auto value = element.get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<RewvieDetail> readReview(const Json& element) {
  if (!element.is_object()) return std::nullopt;
  const auto stars = element.find("stars");
  const auto message = element.find("message");
  const auto maleOrFemale = element.find("maleOrFemale");
  // All three members must be there; further members are ignored.
  if (stars == element.end() || message == element.end() || maleOrFemale == element.end()) return std::nullopt;
  const std::optional<int> starCount = readInt(*stars);
  if (!starCount || !message->is_string() || !maleOrFemale->is_boolean()) return std::nullopt;
  return RewvieDetail{*starCount, message->get<std::string>(), maleOrFemale->get<bool>()};
}

template <typename Element, typename Reader>
std::optional<std::vector<Element>> decode(std::string_view text, Reader readElement) {
  // Bad JSON comes back as a discarded value, which the object test below turns away. An empty
  // array is a valid record and gives an empty list, which is different from no result.
  const Json record = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!record.is_object()) return std::nullopt;
  const auto list = record.find("list");
  if (list == record.end() || !list->is_array()) return std::nullopt;
  std::vector<Element> result;
  result.reserve(list->size());
  for (const Json& element : *list) {
    std::optional<Element> value = readElement(element);
    if (!value) return std::nullopt;
    result.push_back(std::move(*value));
  }
  return result;
}

// An indent of -1 puts everything on one line without whitespace, and false leaves non-ASCII
// characters as UTF-8 instead of escaping them.
std::string encodeArray(Json array) {
  Json record = Json::object();
  record["list"] = std::move(array);
  // Invalid UTF-8 in a message is replaced rather than thrown on.
  return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string encode(const std::vector<int>& list) { return encodeArray(Json(list)); }

std::string encode(const std::vector<RewvieDetail>& list) {
  Json array = Json::array();
  for (const RewvieDetail& review : list) {
    // Each inner pair starts with a text, so the library builds an object from the braces, not an
    // array, with its members in this order.
    array.push_back(Json{{"stars", review.stars}, {"message", review.message}, {"maleOrFemale", review.maleOrFemale}});
  }
  return encodeArray(std::move(array));
}

std::optional<std::vector<int>> decodeIntList(std::string_view text) { return decode<int>(text, readInt); }

std::optional<std::vector<RewvieDetail>> decodeReviewList(std::string_view text) {
  return decode<RewvieDetail>(text, readReview);
}

}  // namespace list_record
