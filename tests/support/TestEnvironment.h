#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

namespace Tenvik::Testing {

// A folder under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return m_path; }
  // Writes a file below the folder (creating subfolders) and returns its full path.
  std::string Write(const std::string& relativePath, const std::string& contents) const;

 private:
  std::string m_path;
};

std::string ReadFile(const std::string& path);

// Records every message box while it lives, so that no box ever blocks a test.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  const std::vector<Platform::MessageBoxRecord>& Boxes() const { return m_boxes; }
  bool Saw(const std::string& text) const;
  void Clear() { m_boxes.clear(); }

 private:
  std::vector<Platform::MessageBoxRecord> m_boxes;
};

// Records warnings while it lives.
class WarningRecorder {
 public:
  WarningRecorder();
  ~WarningRecorder();
  const std::vector<std::string>& Warnings() const { return m_warnings; }
  bool SawContaining(const std::string& fragment) const;

 private:
  std::vector<std::string> m_warnings;
};

// The folder that holds Resources/ (the source tree).
std::string SourceDir();

// The game executable this build made, and the build folder it lies in.
std::string GameExecutable();
std::string BuildDir();

// The cmake that configured this build (for installing it).
std::string CMakeCommand();

// A parameterised test's name from its case's `what` description (letters and digits only),
// numbered so that equal descriptions stay apart.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name + "_" + std::to_string(info.index);
}

}  // namespace Tenvik::Testing
