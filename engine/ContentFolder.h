#pragma once
#include <string>
#include <vector>

namespace Tenvik {

// A folder that may hold the game's Resources/ tree, and how a player would call it.
struct ContentPlace {
  std::string folder;  // with a trailing '/'; empty for the working folder
  std::string role;    // "beside the program", ...
};

// Where the game looks for Resources/, in order: beside the executable, in the install location
// (installFromBin, relative to the executable's folder), then in the working folder.
std::vector<ContentPlace> ContentPlaces(const std::string& executableFolder,
                                        const std::string& installFromBin);

// The first place that holds a Resources folder; false when none does.
bool FindContent(const std::vector<ContentPlace>& places, ContentPlace& found);

// One message naming every place looked in.
std::string ContentNotFoundMessage(const std::vector<ContentPlace>& places);

}  // namespace Tenvik
