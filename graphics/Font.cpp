/*
 * Parses comma-separated font files into Font records, kept in one table under their files' base
 * names. LoadFonts walks the resource directory and ReadFontFile takes each file through a
 * FontValueReader. Values must be asked for in file order, since each read moves one shared
 * position forward. Gaps inside a file are counted and reported afterwards, while an unreadable
 * file stops the loading.
 */
#include "graphics/Font.h"

#include <cctype>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ResourcePath.h"
#include "platform/FileSystem.h"

namespace Tenvik {

namespace {

// Font files are a few kilobytes; anything far larger is not a font.
constexpr std::size_t kMaxFontFileBytes = 16 * 1024 * 1024;

// A map leaves its nodes in place on insertion, so pointers from FindFont survive later fonts.
std::map<std::string, Font>& FontTable() {
  static std::map<std::string, Font> fonts;
  return fonts;
}

// Walks the text value by value. Once the end is reached every further value reads as
// nothing, so a truncated file ends the walk instead of searching for commas forever.
class FontValueReader {
 public:
  explicit FontValueReader(const std::string& text) : m_text(text) {}

  // Skips past the next comma, then takes an optional sign and the digits up to the first other
  // character. From "x, -12 y" it returns -12; a "1.5" after a comma gives 1, and the rest is
  // passed over by the next read.
  int ReadInt() {
    if (!SkipPastComma()) return 0;
    SkipWhitespace();
    bool negative = false;
    if (m_position < m_text.size() && (m_text[m_position] == '-' || m_text[m_position] == '+'))
      negative = m_text[m_position++] == '-';
    long long value = 0;
    bool anyDigit = false;
    while (m_position < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_position]))) {
      // Growth stops at the limit: from at most 2147483646 one more digit gives at most
      // 21474836469, which fits a long long and is clamped below.
      if (value < kIntLimit) value = value * 10 + (m_text[m_position] - '0');
      ++m_position;
      anyDigit = true;
    }
    if (!anyDigit) ++m_notNumbers;
    if (value > kIntLimit) value = kIntLimit;
    return static_cast<int>(negative ? -value : value);
  }

  std::string ReadWord() {
    if (!SkipPastComma()) return {};
    SkipWhitespace();
    std::size_t start = m_position;
    while (m_position < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_position])))
      ++m_position;
    return m_text.substr(start, m_position - start);
  }

  // Values asked for after the end of the text, and values that were not numbers.
  int MissingValues() const { return m_missing; }
  int ValuesNotNumbers() const { return m_notNumbers; }

 private:
  static constexpr long long kIntLimit = 2147483647;

  bool SkipPastComma() {
    std::size_t comma = m_text.find(',', m_position);
    if (comma == std::string::npos) {
      m_position = m_text.size();
      ++m_missing;
      return false;
    }
    m_position = comma + 1;
    return true;
  }

  void SkipWhitespace() {
    while (m_position < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_position])))
      ++m_position;
  }

  // A reference, so the text must outlive the reader.
  const std::string& m_text;
  std::size_t m_position = 0;
  int m_missing = 0;
  int m_notNumbers = 0;
};

void ReportProblems(const std::string& path, const FontValueReader& reader) {
  // Eight leading values, the name word among them, plus 256 advances make 264 reads. With 4
  // missing, the warning speaks of 260 of 264.
  constexpr int kValueCount = 8 + Font::kCharacterCount;
  if (reader.MissingValues() > 0)
    LogWarning("Font file \"" + path + "\" ends after " +
               std::to_string(kValueCount - reader.MissingValues()) + " of its " +
               std::to_string(kValueCount) + " values; the rest are 0.");
  if (reader.ValuesNotNumbers() > 0)
    LogWarning("Font file \"" + path + "\" has " + std::to_string(reader.ValuesNotNumbers()) +
               " value(s) that are not numbers; they are 0.");
}

}  // namespace

bool ReadFontFile(const std::string& path, Font& font) {
  std::string text;
  // Tested before font is reset, so a failed read leaves the caller's font untouched.
  if (!Platform::ReadWholeFile(path, text, kMaxFontFileBytes)) return false;

  FontValueReader reader(text);
  font = Font();
  font.firstValue = reader.ReadInt();
  font.secondValue = reader.ReadInt();
  font.cellWidth = reader.ReadInt();
  font.cellHeight = reader.ReadInt();
  font.fifthValue = reader.ReadInt();
  font.name = reader.ReadWord();
  font.lineHeight = reader.ReadInt();
  font.eighthValue = reader.ReadInt();
  for (unsigned int& advance : font.advances) advance = static_cast<unsigned int>(reader.ReadInt());
  font.name = ResourcePath(path).fileName;
  ReportProblems(path, reader);
  return true;
}

// Fonts stored before a failure stay in the table.
bool LoadFonts() {
  const std::string directory = g_engine->GetResourceDirectory("Fonts").fullPath;
  for (const std::string& file : Platform::ListFiles(directory)) {
    Font font;
    const std::string path = directory + file;
    if (!ReadFontFile(path, font)) {
      LogWarning("Font file \"" + path + "\" could not be read.");
      return false;
    }
    FontTable()[font.name] = font;
  }
  return true;
}

const Font* FindFont(const std::string& name) {
  auto it = FontTable().find(name);
  return it == FontTable().end() ? nullptr : &it->second;
}

}  // namespace Tenvik
