/*
 * Reads and edits an INI file, going back to disk on every call, so no parsed state is kept
 * between calls. Lookups scan the lines in order, tracking whether the current section matches,
 * and the first matching key wins. A write reads the lines, replaces or inserts one entry, and
 * puts the whole file back, which leaves comments and unknown lines in place.
 */
#include "engine/IniFile.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/Log.h"
#include "platform/FileSystem.h"

namespace Tenvik {

namespace {

constexpr size_t kMaxFileSize = 1 << 20;

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// "[name]" gives name; anything else gives false.
bool ParseSection(const std::string& line, std::string& name) {
  std::string trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return false;
  // Text after the bracket is ignored: "[Video] ; main" gives "Video".
  size_t close = trimmed.find(']');
  if (close == std::string::npos) return false;
  name = Trim(trimmed.substr(1, close - 1));
  return true;
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". One matching pair of outer
// quotes is removed, which keeps spaces inside them. Comments get no special handling: ";a=1"
// parses with the key ";a" and so does not match "a".
bool ParseKeyValue(const std::string& line, std::string& key, std::string& value) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  key = Trim(line.substr(0, equals));
  value = Trim(line.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return !key.empty();
}

// Profile integers: optional sign and the leading decimal digits; no digits read as 0.
int ParseProfileInt(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at each digit keeps the next multiplication from overflowing however long the number
    // is. The cap is one above the largest int so that the negative limit can be reached:
    // "-9999999999" gives -2147483648, while "9999999999" is lowered to 2147483647 below.
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) value = 2147483647LL;
  return static_cast<int>(value);
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::vector<std::string> IniFile::ReadLines() const {
  std::vector<std::string> lines;
  ReadLines(lines);
  return lines;
}

bool IniFile::ReadLines(std::vector<std::string>& lines) const {
  std::string contents;
  if (!Platform::ReadWholeFile(m_path, contents, kMaxFileSize))
    return !Platform::IsRegularFile(m_path);  // a missing file is an empty one
  std::istringstream stream(contents);
  std::string line;
  // Lines keep any '\r' so that a rewrite leaves them byte for byte; parsing trims it.
  while (std::getline(stream, line)) lines.push_back(line);
  return true;
}

bool IniFile::FindValue(const std::string& section, const std::string& key,
                        std::string& value) const {
  bool inSection = false;
  for (const std::string& line : ReadLines()) {
    std::string name, lineKey, lineValue;
    if (ParseSection(line, name)) {
      // Another header with the same name switches matching back on, so repeated sections are
      // searched too.
      inSection = EqualsIgnoringCase(name, section);
    } else if (inSection && ParseKeyValue(line, lineKey, lineValue) &&
               EqualsIgnoringCase(lineKey, key)) {
      value = lineValue;
      return true;
    }
  }
  return false;
}

int IniFile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
  std::string value;
  // A missing key and an empty value both give the default, but a value with no leading digits,
  // such as "abc", reads as 0.
  if (!FindValue(section, key, value) || value.empty()) return defaultValue;
  return ParseProfileInt(value);
}

std::string IniFile::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
  std::string value;
  // Unlike GetInt, an empty value that is present is returned as it is. The length limit and the
  // cut at a NUL apply to the default as well.
  if (!FindValue(section, key, value)) value = defaultValue;
  if (value.size() > kMaxValueLength) value.resize(kMaxValueLength);
  // The value is read as a C string: it ends at the first NUL.
  value.resize(std::min(value.size(), value.find('\0')));
  return value;
}

void IniFile::SetInt(const std::string& section, const std::string& key, int value) {
  SetString(section, key, std::to_string(value));
}

void IniFile::SetString(const std::string& section, const std::string& key,
                        const std::string& value) {
  std::vector<std::string> lines;
  // Rewriting a file that is there but could not be read would lose everything else in it.
  if (!ReadLines(lines)) {
    LogWarning("\"" + m_path + "\" could not be read, so " + section + "/" + key +
               " was not saved.");
    return;
  }
  const std::string entry = key + "=" + value;

  bool inSection = false;
  bool sectionFound = false;
  size_t insertAt = lines.size();  // after the last non-empty line of the section
  bool written = false;
  for (size_t i = 0; i < lines.size() && !written; ++i) {
    std::string name, lineKey, lineValue;
    if (ParseSection(lines[i], name)) {
      // Only the first section of this name is edited. An entry added there comes before the same
      // key in a later repeat, so FindValue returns the new value.
      if (inSection) break;
      inSection = EqualsIgnoringCase(name, section);
      if (inSection) {
        sectionFound = true;
        insertAt = i + 1;
      }
    } else if (inSection) {
      if (ParseKeyValue(lines[i], lineKey, lineValue) && EqualsIgnoringCase(lineKey, key)) {
        lines[i] = lines[i].ends_with('\r') ? entry + "\r" : entry;
        written = true;
      } else if (!Trim(lines[i]).empty()) {
        // Blank lines do not move the insertion point: with "[A]", "x=1", "", "[B]" it stays at 2,
        // and a new key lands right after "x=1".
        insertAt = i + 1;
      }
    }
  }
  if (!written) {
    if (sectionFound) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    } else {
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    }
  }

  std::string contents;
  // getline dropped the newlines, so each line gets one back, and the last line ends with one even
  // if it had none before.
  for (const std::string& line : lines) contents += line + "\n";
  Platform::WriteFileAtomically(m_path, contents);
}

}  // namespace Tenvik
