/*
 * Works out a vertex layout from shader source text alone. ParseVertexInputs strips comments and
 * directives, cuts the rest into file-scope statements, drops a layout qualifier from each and
 * reads the ones whose first word is "in". The stripping has to come first, since a brace or
 * semicolon inside a comment would upset the splitting. A running byte offset links the
 * declarations, so their order in the source decides where each input lies.
 */
#include "graphics/VertexInputLayout.h"

#include <cctype>
#include <sstream>

namespace Tenvik {

namespace {

std::string StripCommentsAndDirectives(const std::string& source) {
  std::string out;
  out.reserve(source.size());
  bool lineStart = true;
  for (std::size_t i = 0; i < source.size(); ++i) {
    char c = source[i];
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      while (i < source.size() && source[i] != '\n') ++i;
      out += '\n';
      lineStart = true;
      continue;
    }
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
      std::size_t end = source.find("*/", i + 2);
      i = (end == std::string::npos) ? source.size() : end + 1;
      out += ' ';
      continue;
    }
    // A '#' opens a directive only when nothing but whitespace or block comments precedes it on
    // its line.
    if (lineStart && c == '#') {
      while (i < source.size() && source[i] != '\n') ++i;
      out += '\n';
      continue;
    }
    if (c == '\n') lineStart = true;
    else if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
    out += c;
  }
  return out;
}

std::string RemoveLayoutQualifier(const std::string& statement);

// The statements at file scope; function bodies and block members are left out.
std::vector<std::string> GlobalStatements(const std::string& code) {
  std::vector<std::string> statements;
  std::string current;
  int depth = 0;
  for (char c : code) {
    if (c == '{') {
      ++depth;
      continue;
    }
    // For "uniform Camera { ... } camera;" the text before the brace is kept and joined with the
    // instance name into one statement. A stray closing brace leaves depth at 0.
    if (c == '}') {
      if (depth > 0) --depth;
      if (depth > 0) continue;
      // A function body ends its definition; a block's closing brace may still be followed by
      // an instance name.
      if (RemoveLayoutQualifier(current).find('(') != std::string::npos) current.clear();
      else current += ' ';
      continue;
    }
    if (depth > 0) continue;
    if (c == ';') {
      statements.push_back(current);
      current.clear();
      continue;
    }
    current += c;
  }
  return statements;
}

// Turns "layout(location = 0) in vec3 position" into "in vec3 position" with extra spaces.
// GlobalStatements needs this as well, because the qualifier's parenthesis would make a block look
// like a function.
std::string RemoveLayoutQualifier(const std::string& statement) {
  std::size_t at = statement.find("layout");
  if (at == std::string::npos) return statement;
  std::size_t close = statement.find(')', at);
  if (close == std::string::npos) return statement;
  return statement.substr(0, at) + " " + statement.substr(close + 1);
}

bool TypeOf(const std::string& name, VertexInput& input) {
  struct Known {
    const char* name;
    VertexInput::Type type;
    unsigned int components;
  };
  static const Known kTypes[] = {
      {"float", VertexInput::Type::Float, 1},    {"vec2", VertexInput::Type::Float, 2},
      {"vec3", VertexInput::Type::Float, 3},     {"vec4", VertexInput::Type::Float, 4},
      {"int", VertexInput::Type::Int, 1},        {"ivec2", VertexInput::Type::Int, 2},
      {"ivec3", VertexInput::Type::Int, 3},      {"ivec4", VertexInput::Type::Int, 4},
      {"uint", VertexInput::Type::Unsigned, 1},  {"uvec2", VertexInput::Type::Unsigned, 2},
      {"uvec3", VertexInput::Type::Unsigned, 3}, {"uvec4", VertexInput::Type::Unsigned, 4},
  };
  for (const Known& known : kTypes) {
    if (name == known.name) {
      input.type = known.type;
      input.components = known.components;
      return true;
    }
  }
  return false;
}

// Rejects array names such as "weights[2]", since brackets are not identifier characters.
bool IsIdentifier(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

// inputs is emptied first; after a failure it may still hold the inputs parsed before the bad one.
bool ParseVertexInputs(const std::string& source, std::vector<VertexInput>& inputs,
                       std::string& error) {
  inputs.clear();
  unsigned int offset = 0;
  for (std::string statement : GlobalStatements(StripCommentsAndDirectives(source))) {
    statement = RemoveLayoutQualifier(statement);
    // With commas as spaces, "in vec3 position, normal" yields one type followed by two names.
    for (char& c : statement)
      if (c == ',') c = ' ';
    std::istringstream words(statement);
    std::string word;
    if (!(words >> word) || word != "in") continue;
    if (statement.find('(') != std::string::npos) continue;  // a function declaration
    std::string typeName;
    words >> typeName;
    while (typeName == "highp" || typeName == "mediump" || typeName == "lowp") words >> typeName;
    VertexInput input;
    if (!TypeOf(typeName, input)) {
      error = "vertex input of unsupported type \"" + typeName + "\"";
      return false;
    }
    std::string name;
    bool any = false;
    while (words >> name) {
      if (!IsIdentifier(name)) {
        error = "vertex input \"" + name + "\" cannot be laid out";
        return false;
      }
      input.name = name;
      input.offset = offset;
      // Each component takes 4 bytes: a vec3 at offset 0 puts the next input at 12, and a vec2
      // there puts the one after at 20.
      offset += 4 * input.components;
      inputs.push_back(input);
      any = true;
    }
    if (!any) {
      error = "vertex input declaration without a name";
      return false;
    }
  }
  if (inputs.empty()) {
    error = "no vertex inputs";
    return false;
  }
  return true;
}

}  // namespace Tenvik
