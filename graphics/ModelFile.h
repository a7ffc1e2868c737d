#pragma once
#include <map>
#include <string>
#include <vector>

#include "graphics/SpriteVertex.h"

namespace Tenvik {

// Reads a model written in a small subset of the Wavefront OBJ text format, for 2-D use:
// "v x y z" (z skipped), "vt u v w" (w skipped), "vn x y z" and triangle faces "f" with
// positions only, position/texture, position//normal or position/texture/normal corners. Other
// lines are skipped. A face with another number of slashes, with too few numbers, or with an
// index outside 1..count of its list is ignored.
//
// The result has three vertices per triangle in file order: position (x, y, 0, 1), normal
// (x, y, z, 0) or zero, colour white, texture coordinate or zero. The numbers of lines that
// could not be used (ignored faces, vertex lines whose numbers do not read) go to unusedLines.
ModelVertices ParseModel(const std::string& text, std::vector<std::size_t>* unusedLines = nullptr);

// False when the file cannot be read. Lines that could not be used are reported with a warning
// naming the file.
bool ReadModelFile(const std::string& path, ModelVertices& vertices);

// Reads every file of a directory into the table under its base name; a later file of the same
// name replaces the earlier. False (with a warning naming the file) as soon as one file cannot
// be read.
bool LoadModelsFrom(const std::string& directory, std::map<std::string, ModelVertices>& models);

// The same for the "Models" resource directory.
bool LoadModels(std::map<std::string, ModelVertices>& models);

}  // namespace Tenvik
