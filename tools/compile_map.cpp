// compile_map: turns a text picture of a level's ground into a ".map" tile-map file.
//
//   compile_map SOURCE.txt OUTPUT.map
//
// Exit code 0 when the map was written, 1 when the source is bad (the message names the file
// and the line), 2 for a wrong command line.
//
// The source is plain text (LF or CRLF line ends) in two parts:
//
//   Settings, up to a line that says exactly "map":
//     - blank lines and lines starting with '#' are ignored;
//     - "legend C TYPE INDEX" makes the character C stand for a cell of that type showing that
//       frame of the tile sheet (whole numbers; type 1 is a solid tile, every other type an
//       empty cell). A legend line replaces the built-in meaning of its character.
//     Built-in characters: '.' and ' ' are empty cells, '#' is a solid tile showing frame 0,
//     '0' to '9' are solid tiles showing that frame.
//
//   The grid, every line after "map", one character per cell, drawn as seen on screen: the
//   first line is the top row of the level and the last line is row 0, the bottom (the world's
//   y axis points up). Columns run left to right from column 0. Lines shorter than the longest
//   one are padded with empty cells; blank lines at the end of the file are dropped.
//
// Example, a floor with a ledge (a 3 x 6 map):
//
//   legend = 1 1
//   map
//   ....==
//   ......
//   ######
#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "world/MapFile.h"

namespace {

using Tenvik::MapCell;
using Tenvik::MapFile;

constexpr std::size_t kMaxSourceSize = 64 * 1024 * 1024;

struct Grid {
  std::uint32_t rows = 0;
  std::uint32_t columns = 0;
  std::vector<MapCell> cells;  // row 0 (the bottom) first
};

std::map<char, MapCell> BuiltInLegend() {
  std::map<char, MapCell> legend;
  legend['.'] = {0, 0};
  legend[' '] = {0, 0};
  legend['#'] = {1, 0};
  for (char digit = '0'; digit <= '9'; ++digit) legend[digit] = {1, digit - '0'};
  return legend;
}

std::vector<std::string> ReadLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool ParseLegendLine(const std::string& line, std::map<char, MapCell>& legend) {
  std::istringstream words(line);
  std::string keyword, symbol, extra;
  MapCell cell;
  if (!(words >> keyword >> symbol >> cell.type >> cell.index) || keyword != "legend" ||
      symbol.size() != 1 || (words >> extra))
    return false;
  legend[symbol[0]] = cell;
  return true;
}

class SourceError {
 public:
  SourceError(const std::string& source, std::size_t line, const std::string& text)
      : m_text(source + ":" + std::to_string(line) + ": " + text) {}
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

bool Compile(const std::string& text, const std::string& source, Grid& grid, std::string& error) {
  std::vector<std::string> lines = ReadLines(text);
  std::map<char, MapCell> legend = BuiltInLegend();

  std::size_t first = 0;
  for (; first < lines.size(); ++first) {
    const std::string& line = lines[first];
    if (line == "map") break;
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    if (!ParseLegendLine(line, legend)) {
      error = SourceError(source, first + 1,
                          "expected \"legend C TYPE INDEX\" or \"map\", found \"" + line + "\"")
                  .Text();
      return false;
    }
  }
  if (first == lines.size()) {
    error = source + ": there is no line \"map\" before the grid";
    return false;
  }
  ++first;  // the grid starts after "map"
  std::size_t end = lines.size();
  while (end > first && lines[end - 1].empty()) --end;
  if (end == first) {
    error = SourceError(source, first, "the grid after \"map\" is empty").Text();
    return false;
  }

  std::size_t widest = 0;
  for (std::size_t i = first; i < end; ++i) widest = std::max(widest, lines[i].size());
  MapFile::Header size;
  size.rows = static_cast<std::uint32_t>(end - first);
  size.columns = static_cast<std::uint32_t>(widest);
  if (widest == 0 || end - first > MapFile::kMaxSide || widest > MapFile::kMaxSide ||
      !MapFile::IsSupportedSize(size)) {
    error = source + ": the grid is empty or too large for a map";
    return false;
  }

  grid.rows = size.rows;
  grid.columns = size.columns;
  grid.cells.assign(static_cast<std::size_t>(grid.rows) * grid.columns, MapCell{});
  for (std::size_t i = first; i < end; ++i) {
    const std::string& line = lines[i];
    const std::size_t row = end - 1 - i;  // the last line is row 0
    for (std::size_t column = 0; column < line.size(); ++column) {
      auto entry = legend.find(line[column]);
      if (entry == legend.end()) {
        error = SourceError(source, i + 1,
                            std::string("'") + line[column] + "' in column " +
                                std::to_string(column + 1) + " has no legend entry")
                    .Text();
        return false;
      }
      grid.cells[row * grid.columns + column] = entry->second;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: compile_map SOURCE.txt OUTPUT.map\n", stderr);
    return 2;
  }
  const std::string source = argv[1];
  const std::string output = argv[2];
  std::string text;
  if (!Tenvik::Platform::ReadWholeFile(source, text, kMaxSourceSize)) {
    std::fprintf(stderr, "compile_map: %s cannot be read\n", source.c_str());
    return 1;
  }
  Grid grid;
  std::string error;
  if (!Compile(text, source, grid, error)) {
    std::fprintf(stderr, "compile_map: %s\n", error.c_str());
    return 1;
  }
  if (!Tenvik::Platform::WriteFileAtomically(output,
                                             MapFile::Encode(grid.rows, grid.columns, grid.cells))) {
    std::fprintf(stderr, "compile_map: %s cannot be written\n", output.c_str());
    return 1;
  }
  return 0;
}
