#pragma once
#include <string>
#include <vector>

namespace Tenvik {

// A profile file of [section] and key=value lines. Sections and keys match without regard to
// case; a write replaces one value in place and keeps every other line as it was. Nothing
// here throws: an unreadable file reads as empty and is never rewritten, and a failed write
// changes nothing.
class IniFile {
 public:
  explicit IniFile(std::string path);

  int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& defaultValue) const;
  void SetInt(const std::string& section, const std::string& key, int value);
  void SetString(const std::string& section, const std::string& key, const std::string& value);

  const std::string& GetPath() const { return m_path; }

 private:
  static constexpr size_t kMaxValueLength = 255;

  std::vector<std::string> ReadLines() const;
  // False when the file is there but cannot be read (or is too large).
  bool ReadLines(std::vector<std::string>& lines) const;
  bool FindValue(const std::string& section, const std::string& key, std::string& value) const;

  std::string m_path;
};

}  // namespace Tenvik
