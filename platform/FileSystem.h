#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Tenvik::Platform {

// The engine writes paths with '\' separators; every call that reaches the OS goes through here
// first. A path that does not exist as written is matched part by part without regard to case,
// so content opens on Linux as it does on a case-insensitive desktop.
std::string NativePath(const std::string& path);

// Text shown to people (warnings, message boxes): the engine's '\' separators become '/', the
// separator of this system, so that paths read as the player types them.
std::string ForDisplay(const std::string& text);

bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);

// Creates one directory; an existing one is not an error. Returns false on failure.
bool CreateDirectory(const std::string& path);

// Names of the regular files in a directory, sorted case-insensitively so that loading order
// is the same on every machine. A missing directory gives an empty list.
std::vector<std::string> ListFiles(const std::string& directory);

// Reads a whole file. Fails (false) when it cannot be read or is larger than maxBytes.
bool ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes);

// Writes a file through a temporary file and a rename, so that a crash or a full disk never
// leaves a truncated file behind. Returns false when nothing was replaced.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

// The folder of the running program, with a trailing '/'; empty when the system does not say.
std::string ExecutableFolder();

// The user's Documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs, else $HOME/Documents.
// No trailing separator.
std::string DocumentsFolder();

}  // namespace Tenvik::Platform
