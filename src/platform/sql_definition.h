#pragma once
// Compares two CREATE TABLE statements for what they define, not how they are spelled: letter
// case, spacing, comments, quotes around names and IF NOT EXISTS do not matter; the names, the
// kinds, the constraints and the texts inside quotes ('int') do.
#include <string>
#include <string_view>
#include <vector>

namespace sql_definition {

// The statement as tokens: names and keywords in lower case, quoted names unquoted, texts kept
// with their quotes, other signs one a token.
std::vector<std::string> tokens(std::string_view statement);

bool sameTable(std::string_view a, std::string_view b);

}  // namespace sql_definition
