// The list record: any stored text either decodes or is refused, and whatever decodes encodes
// to compact text that decodes to the same list. Lists built from the input's bytes encode to
// text that decodes back to them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "fuzz_support.h"
#include "platform/list_record.h"

namespace {

bool isCompact(const std::string& text) {
  // Whitespace may only appear inside a string, and the encoder escapes control characters.
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      return false;
    }
  }
  return !inString;
}

template <typename List>
void requireRoundTrip(const List& list, const std::string& what) {
  const std::string text = list_record::encode(list);
  fuzz::require(text.rfind("{\"list\":[", 0) == 0 && text.size() >= 11 && text.substr(text.size() - 2) == "]}",
                what + ": encoded text is not a list record: " + text);
  fuzz::require(isCompact(text), what + ": encoded text is not compact: " + text);
  std::optional<List> back;
  if constexpr (std::is_same_v<List, std::vector<int>>) back = list_record::decodeIntList(text);
  else back = list_record::decodeReviewList(text);
  fuzz::require(back.has_value(), what + ": encoded text does not decode: " + text);
  fuzz::require(list_record::encode(*back) == text, what + ": a second round trip changes the text: " + text);
}

bool validUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    std::uint32_t point = length == 1 ? c : c & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::collectLog();
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    // Stored text, as a damaged or hand-edited store would hold it.
    const std::string text = input.ConsumeRemainingBytesAsString();
    // What the text says, read by the JSON library itself, to hold the decoded values against.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);  // the type the game reads with
    if (const auto ints = list_record::decodeIntList(text)) {
      for (std::size_t i = 0; i < ints->size(); ++i)
        fuzz::require(json["list"][i].is_number_integer() && json["list"][i] == (*ints)[i],
                      "element " + std::to_string(i) + " decodes to another number");
      requireRoundTrip(*ints, "decoded int list");
    }
    if (const auto reviews = list_record::decodeReviewList(text)) {
      for (std::size_t i = 0; i < reviews->size(); ++i) {
        const auto& review = json["list"][i];
        fuzz::require(review["stars"].is_number_integer() && review["stars"] == (*reviews)[i].stars &&
                          review["message"] == (*reviews)[i].message && review["maleOrFemale"] == (*reviews)[i].maleOrFemale,
                      "review " + std::to_string(i) + " decodes to something else");
      }
      requireRoundTrip(*reviews, "decoded review list");
    }
    return 0;
  }
  // Lists as the game writes them.
  std::vector<int> ints;
  std::vector<RewvieDetail> reviews;
  while (input.remaining_bytes() > 0) {
    if (input.ConsumeBool()) {
      ints.push_back(input.ConsumeIntegral<int>());
    } else {
      RewvieDetail review{input.ConsumeIntegral<std::int32_t>(), input.ConsumeRandomLengthString(64),
                          input.ConsumeBool()};
      reviews.push_back(review);
    }
  }
  fuzz::require(list_record::decodeIntList(list_record::encode(ints)) == ints, "an int list does not come back");
  requireRoundTrip(reviews, "review list");
  const auto back = list_record::decodeReviewList(list_record::encode(reviews));
  fuzz::require(back && back->size() == reviews.size(), "a review list changes length");
  for (std::size_t i = 0; i < reviews.size(); ++i) {
    const RewvieDetail& original = reviews[i];
    const RewvieDetail& read = (*back)[i];
    fuzz::require(read.stars == original.stars && read.maleOrFemale == original.maleOrFemale,
                  "a review's stars or customer change");
    // A message that is not UTF-8 is stored with replacement characters; any other comes back.
    if (validUtf8(original.message)) fuzz::require(read.message == original.message, "a review message changes");
  }
  return 0;
}
