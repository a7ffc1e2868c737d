/*
 * Gives the engine file access on a case-sensitive system. Paths pass through NativePath, which
 * turns '\' into '/' and searches folders for a differently cased name only when the exact path is
 * missing. The file calls then work on that result with error codes, so a filesystem failure comes
 * back as false or an empty value. The Documents lookup builds on the home folder and the user's
 * XDG settings.
 */
#include "platform/FileSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Tenvik::Platform {

namespace {

// The size test must come first, because std::equal reads as many characters from b as a has. The
// unsigned char parameters keep bytes above 127 from reaching tolower as negative values, which is
// undefined.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The entry of a folder whose name matches without regard to case; empty when none does.
std::string FindEntryIgnoringCase(const fs::path& folder, const std::string& name) {
  // With an error code the iterator does not throw; a missing or unreadable folder just ends the
  // search. If several entries differ only in case, the first one the system lists wins.
  std::error_code error;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (EqualsIgnoringCase(entry, name)) return entry;
  }
  return "";
}

// Content names its files as a case-insensitive desktop would ("Player.xml" for "player.xml"):
// walk the path one part at a time, taking the entry that matches without regard to case
// wherever the exact one is missing. Gives the path unchanged when some part matches nothing.
std::string ResolveIgnoringCase(const std::string& native) {
  // front() needs a non-empty string, which NativePath ensures by returning early. For
  // "Data/Player.xml" with data/player.xml on disk, resolved grows from empty to "data", then to
  // "data/player.xml".
  fs::path resolved = native.front() == '/' ? fs::path("/") : fs::path();
  for (const fs::path& part : fs::path(native).relative_path()) {
    std::error_code error;
    fs::path exact = resolved / part;
    // "." and ".." are taken as they stand, since a directory iterator does not list them.
    if (fs::exists(exact, error) || part == "." || part == "..") {
      resolved = exact;
      continue;
    }
    std::string entry = FindEntryIgnoringCase(resolved, part.string());
    if (entry.empty()) return native;
    resolved /= entry;
  }
  return resolved.string();
}

}  // namespace

std::string NativePath(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  std::error_code error;
  if (native.empty() || fs::exists(native, error)) return native;
  return ResolveIgnoringCase(native);
}

std::string ForDisplay(const std::string& text) {
  std::string shown = text;
  std::replace(shown.begin(), shown.end(), '\\', '/');
  return shown;
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(NativePath(path), error);
}

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return fs::is_directory(NativePath(path), error);
}

bool CreateDirectory(const std::string& path) {
  std::error_code error;
  // Makes only the last level, so a missing parent is a failure. An error still counts as success
  // if a directory turns out to be there.
  fs::create_directory(NativePath(path), error);
  return !error || IsDirectory(path);
}

namespace {

// Compares folded names in both directions; if neither is less, plain byte order decides. "A.txt"
// therefore always sorts before "a.txt", whatever order the directory lists them in.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  bool lessFolded = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [&](char x, char y) { return lower(x) < lower(y); });
  bool greaterFolded = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(),
      [&](char x, char y) { return lower(x) < lower(y); });
  if (lessFolded || greaterFolded) return lessFolded;
  return a < b;  // names equal but for case: keep a fixed order
}

// An unset or empty HOME falls through to the user database, and then to the current folder.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from user-dirs.dirs; empty when not set there.
std::string XdgDocumentsFolder(const std::string& home) {
  std::string configHome;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) configHome = xdg;
  else configHome = home + "/.config";
  std::ifstream file(configHome + "/user-dirs.dirs");
  std::string line;
  while (std::getline(file, line)) {
    line = Trim(line);
    const std::string key = "XDG_DOCUMENTS_DIR=";
    // rfind with position 0 is a starts-with test. The first line that passes decides the result,
    // since each path below returns.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // "$HOME" is five characters long. With home "/home/user", the value "$HOME/Docs/" becomes
    // "/home/user/Docs/" and then loses its last slash. A value that is still not absolute counts
    // as unset.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (value.empty() || value.front() != '/') return "";
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
  }
  return "";
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(NativePath(directory), error), end; !error && it != end;
       it.increment(error)) {
    // A separate error code, so that an entry whose type cannot be read is skipped without ending
    // the loop.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

bool ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file) return false;
  std::error_code error;
  auto size = fs::file_size(NativePath(path), error);
  // Checked before reading, so an oversized file is never loaded. The check at the end catches a
  // file that grew in between; contents has been overwritten by then.
  if (error || size > maxBytes) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  if (file.bad()) return false;
  contents = buffer.str();
  return contents.size() <= maxBytes;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents) {
  const std::string target = NativePath(path);
  // Placed beside the target so that the rename stays within one filesystem, where it replaces the
  // old file in a single step.
  const std::string temporary = target + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  // Order matters: fflush hands the data to the system and fsync puts it on disk, both before the
  // rename exposes it. Each call stands left of "&& written" so that it runs even after an earlier
  // failure; otherwise fclose could be skipped and the handle leaked.
  written = std::fflush(file) == 0 && written;
  written = fsync(fileno(file)) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

std::string ExecutableFolder() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return "";
  return program.parent_path().string() + "/";
}

std::string DocumentsFolder() {
  const std::string home = HomeFolder();
  std::string documents = XdgDocumentsFolder(home);
  // The XDG value wins; the fallback is not checked for existence.
  return documents.empty() ? home + "/Documents" : documents;
}

}  // namespace Tenvik::Platform
