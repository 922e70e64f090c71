#pragma once
// List values are kept in the store as the JSON text {"list":[...]}, without whitespace and with
// object members in declaration order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One review a customer left, oldest first in "listofreview".
struct RewvieDetail {
  std::int32_t stars = 0;
  std::string message;
  bool maleOrFemale = false;  // true for a boy customer
  bool operator==(const RewvieDetail&) const = default;
};

namespace list_record {

std::string encode(const std::vector<int>& list);
std::string encode(const std::vector<RewvieDetail>& list);

// Nothing when the text is not JSON of the list-record shape with elements of the right type.
std::optional<std::vector<int>> decodeIntList(std::string_view text);
std::optional<std::vector<RewvieDetail>> decodeReviewList(std::string_view text);

}  // namespace list_record
