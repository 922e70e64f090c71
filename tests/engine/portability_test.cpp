/*
 * Checks that parseDouble accepts a text only if the whole of it is a plain decimal number.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/portability.h"

namespace {

TEST(ParseDouble, ReadsWholeDecimalNumbersOnly) {
  const struct {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"2", 2.0},      {"-0.5", -0.5}, {"4.25", 4.25}, {"1e3", 1000.0}, {".5", 0.5},
      {"", {}},        {"+1", {}},     {" 1", {}},     {"1 ", {}},      {"1.5s", {}},
      {"abc", {}},     {"1,5", {}},    {"-", {}},      {"e3", {}},
  };
  // The quotes make an empty text or a stray blank visible in the failure message.
  for (const auto& c : cases) EXPECT_EQ(eng::parseDouble(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
