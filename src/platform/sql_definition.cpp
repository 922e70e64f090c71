/*
 * Turns SQL text into a list of tokens in one pass from left to right, so that two definitions can
 * be compared as lists. tokens() hands each quoted run to readQuoted() and carries on from the
 * position it returns. A quote or block comment left open runs to the end of the text and is not
 * reported.
 */
#include "platform/sql_definition.h"

#include <cctype>

namespace sql_definition {
namespace {

// The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$'; }

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Reads the quoted run starting at `at` into `inner` (a doubled closing quote stands for
// itself); returns where it ends.
std::size_t readQuoted(std::string_view text, std::size_t at, char close, std::string& inner) {
  std::size_t i = at + 1;
  while (i < text.size()) {
    if (text[i] == close) {
      // A bracketed name ends at its first ], with no doubling. For other quotes a pair adds one
      // character, so 'it''s' yields it's.
      if (close == ']' || i + 1 >= text.size() || text[i + 1] != close) return i + 1;
      ++i;
    }
    inner += text[i++];
  }
  return i;
}

}  // namespace

std::vector<std::string> tokens(std::string_view statement) {
  std::vector<std::string> result;
  std::size_t i = 0;
  while (i < statement.size()) {
    const char c = statement[i];
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++i;
    } else if (statement.substr(i, 2) == "--") {
      const std::size_t end = statement.find('\n', i);
      i = end == std::string_view::npos ? statement.size() : end;
    } else if (statement.substr(i, 2) == "/*") {
      const std::size_t end = statement.find("*/", i + 2);
      i = end == std::string_view::npos ? statement.size() : end + 2;
    } else if (c == '\'') {
      std::string text;
      i = readQuoted(statement, i, '\'', text);
      // The quotes go back on so that the text 'int' never equals the name int, and its letter
      // case is kept.
      result.push_back("'" + text + "'");
    } else if (c == '"' || c == '`' || c == '[') {
      std::string name;
      i = readQuoted(statement, i, c == '[' ? ']' : c, name);
      result.push_back(lower(name));
    } else if (isNameChar(c)) {
      std::size_t end = i;
      while (end < statement.size() && isNameChar(statement[end])) ++end;
      result.push_back(lower(statement.substr(i, end - i)));
      i = end;
    } else {
      result.emplace_back(1, c);
      ++i;
    }
  }
  // CREATE TABLE IF NOT EXISTS defines the same table.
  if (result.size() > 5 && result[0] == "create" && result[1] == "table" && result[2] == "if" &&
      result[3] == "not" && result[4] == "exists")
    result.erase(result.begin() + 2, result.begin() + 5);
  return result;
}

// Token order counts, and a closing semicolon is a token too, so a statement with one differs from
// the same statement without.
bool sameTable(std::string_view a, std::string_view b) { return tokens(a) == tokens(b); }

}  // namespace sql_definition
