/*
 * Parses a trace file into records kept in file order, then answers each lookup by scanning them
 * from the start.
 */
#include "tests/e2e/RunTrace.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace Tenvik::Testing {

// NaN makes every ordered comparison false, while a value that is not numeric text reads as 0.
float TraceRecord::Number(const std::string& key) const {
  const auto it = values.find(key);
  return it == values.end() ? std::numeric_limits<float>::quiet_NaN() : std::strtof(it->second.c_str(), nullptr);
}

const std::string& TraceRecord::Text(const std::string& key) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  const auto it = values.find(key);
  return it == values.end() ? kNone : it->second;
}

bool RunTrace::Load(const std::string& path) {
  std::ifstream file(path);
  if (!file) return false;
  m_records.clear();
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    TraceRecord record;
    // A blank line fails here too, and the records read before it stay.
    if (!(words >> record.frame >> record.name >> record.id)) return false;
    std::string pair;
    while (words >> pair) {
      // Splits at the first equals sign: "a=b=c" gives key "a" and value "b=c".
      const size_t equals = pair.find('=');
      if (equals == std::string::npos) return false;
      record.values[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    m_records.push_back(std::move(record));
  }
  return !m_records.empty();
}

// The pointer leads into m_records, so the next successful opening in Load invalidates it.
const TraceRecord* RunTrace::Find(long long frame, const std::string& name) const {
  for (const TraceRecord& record : m_records)
    if (record.frame == frame && record.name == name) return &record;
  return nullptr;
}

const TraceRecord* RunTrace::FindId(long long frame, int id) const {
  for (const TraceRecord& record : m_records)
    if (record.frame == frame && record.id == id) return &record;
  return nullptr;
}

long long RunTrace::FirstFrame(const std::string& name, const std::string& key, const std::string& value,
                               long long from) const {
  // File order decides, so the result is the earliest frame only if frames ascend in the trace.
  for (const TraceRecord& record : m_records)
    if (record.frame >= from && record.name == name && record.Text(key) == value) return record.frame;
  return -1;
}

}  // namespace Tenvik::Testing
