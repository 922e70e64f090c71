/*
 * Writes and reads date-and-time text in the style of a culture, and in an ISO form that is the
 * same everywhere. A culture is a pair of patterns, and the same patterns drive both the writer
 * and the reader, so a new table row works in both directions. Text must be read with the culture
 * that wrote it: 03/04/2024 is 4 March for en-US and 3 April for en-GB. Failure in reading shows
 * as nullopt, and the final step from separate fields to a time is left to LocalDateTime.
 */
#include "platform/date_time_text.h"

#include <array>
#include <cctype>

namespace {

// Patterns as the platforms' culture data gives them for their general date-and-time text.
constexpr std::array kCultures{
    Culture{"", "MM/dd/yyyy", "HH:mm:ss"},
    Culture{"en-US", "M/d/yyyy", "h:mm:ss tt"},
    Culture{"en-GB", "dd/MM/yyyy", "HH:mm:ss"},
    Culture{"en-AU", "d/MM/yyyy", "h:mm:ss tt", "am", "pm"},
    Culture{"en-IN", "dd-MM-yyyy", "HH:mm:ss"},
    Culture{"de-DE", "dd.MM.yyyy", "HH:mm:ss"},
    Culture{"fr-FR", "dd/MM/yyyy", "HH:mm:ss"},
    Culture{"es-ES", "dd/MM/yyyy", "H:mm:ss"},
    Culture{"it-IT", "dd/MM/yyyy", "HH:mm:ss"},
    Culture{"nl-NL", "d-M-yyyy", "HH:mm:ss"},
    Culture{"pt-BR", "dd/MM/yyyy", "HH:mm:ss"},
    Culture{"pl-PL", "dd.MM.yyyy", "HH:mm:ss"},
    Culture{"ru-RU", "dd.MM.yyyy", "H:mm:ss"},
    Culture{"tr-TR", "d.MM.yyyy", "HH:mm:ss"},
    Culture{"sv-SE", "yyyy-MM-dd", "HH:mm:ss"},
    Culture{"ja-JP", "yyyy/MM/dd", "H:mm:ss"},
    Culture{"zh-CN", "yyyy/M/d", "H:mm:ss"},
};

// The cast is needed because tolower is undefined for negative values, which a plain char may
// hold.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool space(char c) { return c == ' ' || c == '\t'; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The length of the run of `letter` at the start of `pattern`.
std::size_t runOf(std::string_view pattern, char letter) {
  std::size_t n = 0;
  while (n < pattern.size() && pattern[n] == letter) ++n;
  return n;
}

// Any other character in a pattern stands for itself.
bool patternLetter(char c) { return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't'; }

// The width is a minimum: 7 becomes "07" with width 2 and "7" with width 1, while 12 stays "12"
// with either.
void appendNumber(std::string& out, int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Takes one run of equal letters at a time, the length of the run being the number's least width.
// For 5 March, "M/d" gives "3/5" and "dd/MM" gives "05/03".
void format(std::string& out, std::string_view pattern, const CivilTime& c, const Culture& culture) {
  while (!pattern.empty()) {
    const char letter = pattern.front();
    if (!patternLetter(letter)) {
      out += letter;
      pattern.remove_prefix(1);
      continue;
    }
    const std::size_t run = runOf(pattern, letter);
    pattern.remove_prefix(run);
    switch (letter) {
      case 'd': appendNumber(out, c.day, run); break;
      case 'M': appendNumber(out, c.month, run); break;
      case 'y': appendNumber(out, c.year, run); break;
      // The 12-hour clock has no 0: hours 0 and 12 both show as 12, and 13 shows as 1.
      case 'h': appendNumber(out, c.hour % 12 == 0 ? 12 : c.hour % 12, run); break;
      case 'H': appendNumber(out, c.hour, run); break;
      case 'm': appendNumber(out, c.minute, run); break;
      case 's': appendNumber(out, c.second, run); break;
      // The length of the run plays no part here; the culture's whole word is written.
      case 't': out += c.hour < 12 ? culture.am : culture.pm; break;
    }
  }
}

// Reads `pattern` from the front of `text`, filling the fields it names.
class PatternReader {
 public:
  // Keeps a view and a reference, so both the text and the culture must outlive the reader.
  PatternReader(std::string_view text, const Culture& culture) : text_(text), culture_(culture) {}

  // Can be called several times, each call going on where the last one stopped. After a false the
  // text is partly consumed and some fields are filled, so the reader is of no further use.
  bool read(std::string_view pattern) {
    while (!pattern.empty()) {
      const char letter = pattern.front();
      if (!patternLetter(letter)) {
        pattern.remove_prefix(1);
        // A space in the pattern takes one or more spaces or tabs; another literal must match
        // exactly.
        if (space(letter) ? !skipSpaces() : !literal(letter)) return false;
        continue;
      }
      const std::size_t run = runOf(pattern, letter);
      pattern.remove_prefix(run);
      // The run's length is not passed on, so "d" and "dd" both accept "5" and "05".
      if (!field(letter)) return false;
    }
    return true;
  }

  // Call it once the patterns have been read. Trailing spaces are fine, but other leftover text
  // fails.
  std::optional<LocalDateTime> result() {
    if (!skipTrailingSpaces()) return std::nullopt;
    if (twelveHour_) {
      if (hour_ < 1 || hour_ > 12 || !pm_) return std::nullopt;
      // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM
      // gives 12 and 3 PM gives 15.
      civil_.hour = hour_ % 12 + (*pm_ ? 12 : 0);
    } else if (pm_) {
      return std::nullopt;  // a day-half word beside a 24-hour time: not this culture's text
    }
    return LocalDateTime::from(civil_);
  }

 private:
  bool field(char letter) {
    switch (letter) {
      case 'd': return number(1, 2, civil_.day);
      case 'M': return number(1, 2, civil_.month);
      case 'y': return number(4, 4, civil_.year);
      // The hour is set aside, because the word that decides its half of the day comes later in
      // the pattern.
      case 'h': twelveHour_ = true; return number(1, 2, hour_);
      case 'H': return number(1, 2, civil_.hour);
      case 'm': return number(1, 2, civil_.minute);
      case 's': return number(1, 2, civil_.second);
      case 't': return dayHalf();
    }
    return false;
  }

  // Takes as many digits as it may and leaves the rest: of "20245" a year takes 2024, and the 5
  // then fails to match the next separator. At most four digits are requested, so the sum cannot
  // overflow.
  bool number(std::size_t least, std::size_t most, int& into) {
    std::size_t n = 0;
    int value = 0;
    while (n < most && n < text_.size() && digit(text_[n])) value = value * 10 + (text_[n++] - '0');
    if (n < least) return false;
    into = value;
    text_.remove_prefix(n);
    return true;
  }

  bool dayHalf() {
    for (bool pm : {false, true}) {
      const std::string_view word = pm ? culture_.pm : culture_.am;
      // An empty word is skipped because it would match at any position.
      if (!word.empty() && text_.size() >= word.size() && sameIgnoringCase(text_.substr(0, word.size()), word)) {
        text_.remove_prefix(word.size());
        pm_ = pm;
        return true;
      }
    }
    return false;
  }

  bool literal(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }

  bool skipSpaces() {
    if (text_.empty() || !space(text_.front())) return false;
    while (!text_.empty() && space(text_.front())) text_.remove_prefix(1);
    return true;
  }

  bool skipTrailingSpaces() {
    while (!text_.empty() && space(text_.front())) text_.remove_prefix(1);
    return text_.empty();
  }

  std::string_view text_;
  const Culture& culture_;
  CivilTime civil_;
  bool twelveHour_ = false;
  int hour_ = 0;
  // Empty until a word for the half of the day has been read.
  std::optional<bool> pm_;
};

// Without a hyphen find returns npos and the whole name is the language.
std::string_view languageOf(std::string_view name) { return name.substr(0, name.find('-')); }

}  // namespace

const Culture& invariantCulture() { return kCultures.front(); }

// Looks for the full name first and only then for the language, so en_GB finds its own row and not
// the earlier en-US. In the second pass the table's order decides: en_NZ gets en-US, and de_AT
// gets de-DE.
const Culture& cultureForLocale(std::string_view locale) {
  // "de_DE.UTF-8@euro" -> "de-DE"
  std::string name(locale.substr(0, locale.find_first_of(".@")));
  for (char& c : name)
    if (c == '_') c = '-';
  if (name.empty() || name == "C" || name == "POSIX") return invariantCulture();
  for (const auto& culture : kCultures)
    if (!culture.name.empty() && sameIgnoringCase(culture.name, name)) return culture;
  for (const auto& culture : kCultures)
    if (!culture.name.empty() && sameIgnoringCase(languageOf(culture.name), languageOf(name))) return culture;
  return invariantCulture();
}

std::string formatDateTime(const LocalDateTime& time, const Culture& culture) {
  const CivilTime c = time.civil();
  std::string out;
  format(out, culture.shortDate, c, culture);
  out += ' ';
  format(out, culture.longTime, c, culture);
  return out;
}

// Date, gap and time go through one reader, so each part starts where the previous one ended.
std::optional<LocalDateTime> parseDateTime(std::string_view text, const Culture& culture) {
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  PatternReader reader(text, culture);
  if (!reader.read(culture.shortDate) || !reader.read(" ") || !reader.read(culture.longTime)) return std::nullopt;
  return reader.result();
}

// Accepts 2024-03-05T14:07, with optional seconds and, after those, a fraction of one to three
// digits. Surrounding spaces, a zone suffix or a fourth fraction digit give nullopt.
std::optional<LocalDateTime> parseIsoDateTime(std::string_view text) {
  CivilTime c;
  std::size_t at = 0;
  // Exactly `width` digits at `at`.
  auto fixed = [&](std::size_t width, int& into) {
    if (at + width > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      if (!digit(text[at + i])) return false;
      value = value * 10 + (text[at + i] - '0');
    }
    // The target and the position change only once all digits have proved good.
    into = value;
    at += width;
    return true;
  };
  auto separator = [&](std::string_view allowed) {
    if (at >= text.size() || allowed.find(text[at]) == std::string_view::npos) return false;
    ++at;
    return true;
  };
  if (!fixed(4, c.year) || !separator("-") || !fixed(2, c.month) || !separator("-") || !fixed(2, c.day) ||
      !separator("T ") || !fixed(2, c.hour) || !separator(":") || !fixed(2, c.minute))
    return std::nullopt;
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!fixed(2, c.second)) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
      ++at;
      int scale = 100;
      std::size_t digits = 0;
      while (at < text.size() && digit(text[at]) && digits < 3) {
        // The first digit counts hundreds of milliseconds, so .5 adds 500 and .25 adds 200 and 50.
        c.millisecond += (text[at++] - '0') * scale;
        scale /= 10;
        ++digits;
      }
      if (digits == 0) return std::nullopt;
    }
  }
  if (at != text.size()) return std::nullopt;
  return LocalDateTime::from(c);
}

// Writes whole seconds; milliseconds are dropped.
std::string formatIsoDateTime(const LocalDateTime& time) {
  const CivilTime c = time.civil();
  std::string out;
  appendNumber(out, c.year, 4);
  out += '-';
  appendNumber(out, c.month, 2);
  out += '-';
  appendNumber(out, c.day, 2);
  out += 'T';
  appendNumber(out, c.hour, 2);
  out += ':';
  appendNumber(out, c.minute, 2);
  out += ':';
  appendNumber(out, c.second, 2);
  return out;
}

std::optional<LocalDateTime> readDateTime(std::string_view text, const Culture& culture) {
  // The culture's own form goes first and must match in full. For sv-SE, "2024-03-05 14:07:09.5"
  // leaves ".5" over, so the ISO reader takes it.
  if (auto read = parseDateTime(text, culture)) return read;
  return parseIsoDateTime(text);
}
