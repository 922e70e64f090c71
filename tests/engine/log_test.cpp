// Outside values quoted into log lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"

namespace {

TEST(QuotedTest, AValueIsCutToItsFirstBytesWithItsLengthAndCannotBreakItsLine) {
  // The "201 bytes" below holds only while this limit is 200: a value of exactly that length stays
  // whole, and one byte more brings the cut and the count.
  const std::string exactly(eng::log::kQuotedCharacters, 'x');
  const struct {
    std::string value, line;
  } cases[] = {
      {"", "\"\""},
      {"No fill", "\"No fill\""},
      {exactly, "\"" + exactly + "\""},
      {exactly + "y", "\"" + exactly + "\"... (201 bytes)"},
      {std::string(10'000'000, 'x'), "\"" + exactly + "\"... (10000000 bytes)"},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"one\nerror: forged\r\x7f", "\"one\\x0aerror: forged\\x0d\\x7f\""},
      {std::string("\0z", 2), "\"\\x00z\""},
  };
  // The failure text is kept to 40 characters, as one value has ten million.
  for (const auto& c : cases) EXPECT_EQ(eng::log::quoted(c.value), c.line) << c.value.substr(0, 40);
}

}  // namespace
