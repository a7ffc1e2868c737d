#include "graphics/ModelFile.h"

#include <array>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ResourcePath.h"
#include "platform/FileSystem.h"

namespace Tenvik {

namespace {

// Each short face line becomes three 56-byte vertices, about twenty times its size: 4 MiB of
// faces (some 100 000 triangles, far beyond any 2-D model) already gives some 100 MB.
constexpr std::size_t kMaxModelFileBytes = 4 * 1024 * 1024;

struct Corner {
  int position = -1;
  int texCoord = -1;  // -1: none given
  int normal = -1;
};

struct ModelData {
  std::vector<std::array<float, 2>> positions;
  std::vector<std::array<float, 3>> normals;
  std::vector<std::array<float, 2>> texCoords;
  std::vector<std::array<Corner, 3>> triangles;
};

struct Line {
  std::size_t number;  // counted from 1
  std::string text;
};

// Lines end at a line feed or a carriage return, so files written on any system read the same.
std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t start = 0, number = 1;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      if (i > start) lines.push_back({number, text.substr(start, i - start)});
      if (i < text.size() && text[i] == '\n') ++number;
      start = i + 1;
    }
  }
  return lines;
}

// An index from the file (counted from 1) as a position in a list of count entries, or -1.
int ListIndex(int fileIndex, std::size_t count) {
  if (fileIndex < 1 || static_cast<std::size_t>(fileIndex) > count) return -1;
  return fileIndex - 1;
}

// Reads the corners of one face line (without its leading 'f'); false when the face is ignored.
bool ReadFace(const std::string& rest, const ModelData& data, std::array<Corner, 3>& triangle) {
  int slashes = 0;
  for (char c : rest)
    if (c == '/') ++slashes;
  int n[9] = {};
  const char* text = rest.c_str();
  bool hasTexture = false, hasNormal = false;
  if (slashes == 0) {
    if (std::sscanf(text, "%d %d %d", &n[0], &n[3], &n[6]) != 3) return false;
  } else if (slashes == 3) {
    if (std::sscanf(text, "%d/%d %d/%d %d/%d", &n[0], &n[1], &n[3], &n[4], &n[6], &n[7]) != 6)
      return false;
    hasTexture = true;
  } else if (slashes == 6 && rest.find("//") != std::string::npos) {
    if (std::sscanf(text, "%d//%d %d//%d %d//%d", &n[0], &n[2], &n[3], &n[5], &n[6], &n[8]) != 6)
      return false;
    hasNormal = true;
  } else if (slashes == 6) {
    if (std::sscanf(text, "%d/%d/%d %d/%d/%d %d/%d/%d", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5],
                    &n[6], &n[7], &n[8]) != 9)
      return false;
    hasTexture = hasNormal = true;
  } else {
    return false;
  }
  for (int k = 0; k < 3; ++k) {
    Corner& corner = triangle[k];
    corner.position = ListIndex(n[3 * k], data.positions.size());
    if (corner.position < 0) return false;
    if (hasTexture) {
      corner.texCoord = ListIndex(n[3 * k + 1], data.texCoords.size());
      if (corner.texCoord < 0) return false;
    }
    if (hasNormal) {
      corner.normal = ListIndex(n[3 * k + 2], data.normals.size());
      if (corner.normal < 0) return false;
    }
  }
  return true;
}

// False when the line was meant for this reader but could not be used as it stands: a vertex
// whose numbers do not read (it is kept, with zeros, so the indices after it stay right) or an
// ignored face.
bool ReadLine(const std::string& line, ModelData& data) {
  if (line[0] == 'v') {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    char second = line.size() > 1 ? line[1] : '\0';
    if (second == 'n') {
      const bool read = std::sscanf(line.c_str() + 2, "%f %f %f", &a, &b, &c) == 3;
      data.normals.push_back({a, b, c});
      return read;
    }
    if (second == 't') {
      const bool read = std::sscanf(line.c_str() + 2, "%f %f", &a, &b) == 2;
      data.texCoords.push_back({a, b});
      return read;
    }
    const bool read = std::sscanf(line.c_str() + 1, "%f %f", &a, &b) == 2;
    data.positions.push_back({a, b});
    return read;
  }
  if (line[0] == 'f') {
    std::array<Corner, 3> triangle;
    if (!ReadFace(line.substr(1), data, triangle)) return false;
    data.triangles.push_back(triangle);
  }
  return true;
}

void ReportUnusedLines(const std::string& path, const std::vector<std::size_t>& lines) {
  constexpr std::size_t kListed = 10;
  std::string list;
  for (std::size_t i = 0; i < lines.size() && i < kListed; ++i)
    list += (i ? ", " : "") + std::to_string(lines[i]);
  if (lines.size() > kListed) list += " and " + std::to_string(lines.size() - kListed) + " more";
  LogWarning("Model file \"" + path + "\": line" + (lines.size() > 1 ? "s " : " ") + list +
             " could not be used (a face this reader does not take, an index outside its list, "
             "or numbers that do not read).");
}

SpriteVertex VertexOf(const Corner& corner, const ModelData& data) {
  SpriteVertex vertex{};
  vertex.position[0] = data.positions[corner.position][0];
  vertex.position[1] = data.positions[corner.position][1];
  vertex.position[3] = 1.0f;
  if (corner.normal >= 0)
    for (int i = 0; i < 3; ++i) vertex.normal[i] = data.normals[corner.normal][i];
  for (float& channel : vertex.color) channel = 1.0f;
  if (corner.texCoord >= 0) {
    vertex.texCoord[0] = data.texCoords[corner.texCoord][0];
    vertex.texCoord[1] = data.texCoords[corner.texCoord][1];
  }
  return vertex;
}

}  // namespace

ModelVertices ParseModel(const std::string& text, std::vector<std::size_t>* unusedLines) {
  ModelData data;
  for (const Line& line : SplitLines(text))
    if (!ReadLine(line.text, data) && unusedLines) unusedLines->push_back(line.number);
  ModelVertices vertices;
  vertices.reserve(data.triangles.size() * 3);
  for (const auto& triangle : data.triangles)
    for (const Corner& corner : triangle) vertices.push_back(VertexOf(corner, data));
  return vertices;
}

bool ReadModelFile(const std::string& path, ModelVertices& vertices) {
  std::string text;
  if (!Platform::ReadWholeFile(path, text, kMaxModelFileBytes)) return false;
  std::vector<std::size_t> unusedLines;
  vertices = ParseModel(text, &unusedLines);
  if (!unusedLines.empty()) ReportUnusedLines(path, unusedLines);
  return true;
}

bool LoadModelsFrom(const std::string& directory, std::map<std::string, ModelVertices>& models) {
  for (const std::string& file : Platform::ListFiles(directory)) {
    const std::string path = directory + file;
    ModelVertices vertices;
    if (!ReadModelFile(path, vertices)) {
      LogWarning("Model file \"" + path + "\" could not be read.");
      return false;
    }
    models[ResourcePath(path).fileName] = std::move(vertices);
  }
  return true;
}

bool LoadModels(std::map<std::string, ModelVertices>& models) {
  return LoadModelsFrom(g_engine->GetResourceDirectory("Models").fullPath, models);
}

}  // namespace Tenvik
