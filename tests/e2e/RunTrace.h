#pragma once
#include <map>
#include <string>
#include <vector>

namespace Tenvik::Testing {

// What the game wrote with --trace NAMES:PATH, read back: one record per object per frame.
struct TraceRecord {
  long long frame = 0;
  std::string name;
  int id = 0;
  std::map<std::string, std::string> values;  // the line's key=value pairs

  float Number(const std::string& key) const;  // NaN when missing
  const std::string& Text(const std::string& key) const;  // empty when missing
  bool Flag(const std::string& key) const { return Text(key) == "1"; }
  float X() const { return Number("x"); }
  float Y() const { return Number("y"); }
};

class RunTrace {
 public:
  // False when the file cannot be read or a line is not FRAME NAME ID key=value...
  bool Load(const std::string& path);

  // The first object of that name in the frame, or null.
  const TraceRecord* Find(long long frame, const std::string& name) const;
  // The object of that id in the frame, or null.
  const TraceRecord* FindId(long long frame, int id) const;
  // The first frame from `from` on where an object of that name has key=value; -1 if none.
  long long FirstFrame(const std::string& name, const std::string& key, const std::string& value,
                       long long from = 0) const;
  long long LastFrame() const { return m_records.empty() ? 0 : m_records.back().frame; }

 private:
  std::vector<TraceRecord> m_records;
};

}  // namespace Tenvik::Testing
