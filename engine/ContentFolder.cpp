/*
 * Builds the ordered list of candidate folders, picks the first with a Resources directory, and
 * words the error when none has one. Folders carry their own trailing slash, so names are appended
 * directly.
 */
#include "engine/ContentFolder.h"

#include <filesystem>

#include "platform/FileSystem.h"

namespace Tenvik {

namespace fs = std::filesystem;

std::vector<ContentPlace> ContentPlaces(const std::string& executableFolder,
                                        const std::string& installFromBin) {
  std::vector<ContentPlace> places;
  if (!executableFolder.empty()) {
    places.push_back({executableFolder, "beside the program"});
    // From "/opt/game/bin/", ".." normalizes to "/opt/game/", while "../share" gives
    // "/opt/game/share" and needs the slash added. "." leads back to the executable's folder,
    // which is not listed twice.
    std::string install = (fs::path(executableFolder) / installFromBin).lexically_normal().string();
    if (install.back() != '/') install += '/';
    if (install != executableFolder) places.push_back({install, "the install location"});
  }
  places.push_back({"", "the working folder"});
  return places;
}

bool FindContent(const std::vector<ContentPlace>& places, ContentPlace& found) {
  for (const ContentPlace& place : places) {
    if (Platform::IsDirectory(place.folder + "Resources")) {
      found = place;
      return true;
    }
  }
  return false;
}

std::string ContentNotFoundMessage(const std::vector<ContentPlace>& places) {
  std::string message = "The game's content was not found: there is no Resources folder in";
  for (size_t i = 0; i < places.size(); ++i) {
    std::error_code error;
    // The error_code overload keeps a failed lookup from throwing while the message is built.
    std::string folder = places[i].folder.empty() ? fs::current_path(error).string() + "/"
                                                  : places[i].folder;
    message += (i == 0 ? " " : i + 1 == places.size() ? " or " : ", ") + folder + " (" +
               places[i].role + ")";
  }
  return message + ".";
}

}  // namespace Tenvik
