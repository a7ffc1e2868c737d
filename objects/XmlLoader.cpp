#include "objects/XmlLoader.h"

#include <tinyxml.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "objects/ComponentOwner.h"
#include "platform/FileSystem.h"

namespace Tenvik {

namespace {

constexpr size_t kMaxFileSize = 16u << 20;
// The parser recurses once per level; resource files never come close to this.
constexpr int kMaxDepth = 200;

bool IsXmlSpace(unsigned char c) { return std::isspace(c) != 0; }

bool StartsWithAnyCase(const std::string& text, size_t at, const char* word) {
  for (size_t k = 0; word[k]; ++k)
    if (at + k >= text.size() ||
        std::tolower(static_cast<unsigned char>(text[at + k])) != word[k])
      return false;
  return true;
}

// Where the parser leaves an "<?xml" declaration that starts at i: it reads version, encoding
// and standalone as attributes, whose quoted values may hold '>', and steps over anything else
// up to white space or '>'. npos where the parser gives up, or for bytes it may treat
// differently by encoding. encoding, when given, receives the last encoding value.
size_t DeclarationEnd(const std::string& text, size_t i, std::string* encoding = nullptr) {
  i += 5;
  while (i < text.size()) {
    if (text[i] == '>') return i + 1;
    while (i < text.size() && IsXmlSpace(text[i])) ++i;
    if (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80) return std::string::npos;
    const bool isVersion = StartsWithAnyCase(text, i, "version");
    const bool isEncoding = !isVersion && StartsWithAnyCase(text, i, "encoding");
    if (isVersion || isEncoding || StartsWithAnyCase(text, i, "standalone")) {
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) ||
                                 (text[i] && std::strchr("_-.:", text[i]))))
        ++i;
      while (i < text.size() && IsXmlSpace(text[i])) ++i;
      if (i >= text.size() || text[i] != '=') return std::string::npos;
      ++i;
      while (i < text.size() && IsXmlSpace(text[i])) ++i;
      if (i >= text.size()) return std::string::npos;
      const char quote = text[i];
      if (quote == '"' || quote == '\'') {
        size_t close = text.find(quote, i + 1);
        if (close == std::string::npos) return std::string::npos;
        if (isEncoding && encoding) *encoding = text.substr(i + 1, close - i - 1);
        i = close + 1;
        continue;
      }
      const size_t valueStart = i;
      for (; i < text.size() && !IsXmlSpace(text[i]) && text[i] != '/' && text[i] != '>'; ++i)
        if (text[i] == '"' || text[i] == '\'' || static_cast<unsigned char>(text[i]) >= 0x80)
          return std::string::npos;
      if (isEncoding && encoding) *encoding = text.substr(valueStart, i - valueStart);
    } else {
      for (; i < text.size() && text[i] != '>' && !IsXmlSpace(text[i]); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return std::string::npos;
    }
  }
  return std::string::npos;
}

// A declaration without an encoding is UTF-8; the parser takes any value that begins with
// "UTF-8" or "UTF8" for it. A value with an entity might still turn out to be one.
bool NamesUtf8(const std::string& encoding) {
  return encoding.empty() || StartsWithAnyCase(encoding, 0, "utf-8") ||
         StartsWithAnyCase(encoding, 0, "utf8") || encoding.find('&') != std::string::npos;
}

// The parser reads a document as UTF-8 from a byte-order mark or from a declaration that names
// UTF-8 (or nothing) on; one whose every declaration names another encoding, such as
// ISO-8859-1, it reads a byte at a time.
bool MayBeReadAsUtf8(const std::string& text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return true;
  for (size_t at = text.find("<?"); at != std::string::npos; at = text.find("<?", at + 2)) {
    if (!StartsWithAnyCase(text, at, "<?xml")) continue;
    std::string encoding;
    if (DeclarationEnd(text, at, &encoding) == std::string::npos || NamesUtf8(encoding))
      return true;
  }
  return false;
}

// In a UTF-8 document the parser takes a character's length from its first byte and steps over
// that many bytes, markup or not. True when such a step would cover a byte below 0x80 or run
// past the end.
bool HasCutMultiByteCharacter(const std::string& text) {
  if (!MayBeReadAsUtf8(text)) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    for (size_t k = 1; k < length; ++k)
      if (i + k >= text.size() || static_cast<unsigned char>(text[i + k]) < 0x80) return true;
    i += length - 1;
  }
  return false;
}

// Deepest element nesting the parser will reach in an XML text: markup is recognised as the
// parser recognises it, so that no comment, declaration, CDATA, quoted value or stray tag can
// hide an element from the count. -1 when that cannot be told. Only a guard against
// pathological files, not a validator.
int ElementDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  size_t i = 0;
  auto skipPast = [&](const char* end) {
    size_t found = text.find(end, i);
    i = found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
  };
  while ((i = text.find('<', i)) != std::string::npos) {
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (StartsWithAnyCase(text, i, "<?xml")) {
      i = DeclarationEnd(text, i);
      if (i == std::string::npos) return -1;
      continue;
    }
    if (text.compare(i, 4, "<!--") == 0) { skipPast("-->"); continue; }
    if (text.compare(i, 9, "<![CDATA[") == 0) { skipPast("]]>"); continue; }
    const bool closing = next == '/';
    const bool element = std::isalpha(next) || next == '_' || next >= 0x7F;
    // Anything else, and a closing tag outside every element, is read up to the next '>'.
    if (!element && !(closing && depth > 0)) { skipPast(">"); continue; }
    char quote = 0;
    size_t j = i + 1;
    for (; j < text.size(); ++j) {
      char c = text[j];
      if (quote) { if (c == quote) quote = 0; }
      else if (c == '"' || c == '\'') quote = c;
      else if (c == '>') break;
    }
    bool selfClosing = j < text.size() && text[j - 1] == '/';
    if (closing) --depth;
    else if (!selfClosing) deepest = std::max(deepest, ++depth);
    i = j;
  }
  return deepest;
}

struct Where {
  const std::string& source;
  const TiXmlElement* element;
};

// Files read many times (a tile archetype per cell) report each problem once.
void Warn(const Where& where, const std::string& text) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::string message = (where.source.empty() ? std::string("XML") : where.source) + ":" +
                        std::to_string(where.element->Row()) + ": " + text;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!reported.insert(message).second) return;
  }
  LogWarning(message);
}

const char* FirstAttributeValue(const TiXmlElement* element) {
  const TiXmlAttribute* attribute = element->FirstAttribute();
  return attribute ? attribute->Value() : "";
}

// The element's text when its first child is text; null otherwise.
const char* ElementText(const TiXmlElement* element) {
  const TiXmlNode* child = element->FirstChild();
  if (!child || !child->ToText()) return nullptr;
  return child->Value();
}

template <typename T>
void Extract(const char* text, void* address) {
  std::istringstream stream(text);
  T value{};
  stream >> value;  // a failed extraction leaves what the stream gives (0, false)
  *static_cast<T*>(address) = value;
}

// Writes one primitive element into a member, only where the member can take it.
void WritePrimitive(const std::string& kind, const char* text, Member* member, void* address,
                    const Where& where) {
  MetaType* memberType = member->GetType();
  const bool scalar = memberType && memberType->IsScalar();
  const bool string = memberType && memberType->GetName() == "string";
  // A bool holds only 0 or 1, so only a bool value may go into one.
  const bool boolean = memberType == MetaTypeOf<bool>();
  auto fits = [&](size_t bytes) {
    if (scalar && member->GetSize() >= bytes && (!boolean || kind == "bool")) return true;
    Warn(where, "a " + kind + " value does not fit member \"" + member->GetName() + "\"");
    return false;
  };
  if (kind == "string") {
    if (string) *static_cast<std::string*>(address) = text;
    else Warn(where, "member \"" + member->GetName() + "\" is not a string");
  } else if (kind == "int") {
    if (fits(sizeof(int))) Extract<int>(text, address);
  } else if (kind == "unsigned int") {
    if (fits(sizeof(unsigned int))) Extract<unsigned int>(text, address);
  } else if (kind == "float") {
    if (fits(sizeof(float))) Extract<float>(text, address);
  } else if (kind == "bool") {
    if (fits(sizeof(bool))) Extract<bool>(text, address);
  } else if (kind == "char") {
    if (fits(sizeof(char))) Extract<char>(text, address);
  }
  // Other primitive names ("short", "double", ...) write nothing.
}

void ReadComponents(const TiXmlElement* element, const VariableRef& target,
                    const std::string& source) {
  if (target.type != MetaTypeOf<ComponentMap>()) {
    Warn({source, element}, "\"Components\" is not allowed here");
    return;
  }
  ComponentMap& components = *static_cast<ComponentMap*>(target.address);
  for (const TiXmlElement* child = element->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    const std::string name = child->Value();
    if (name == "Clickable" || name == "Component") continue;
    MetaType* type = FindType(name);
    if (!type || !type->GetCreator() || !type->IsComponentType()) {
      Warn({source, child}, "unknown component type \"" + name + "\" skipped");
      continue;
    }
    auto existing = components.find(name);
    Component* component = existing != components.end() ? existing->second : nullptr;
    const bool created = component == nullptr;
    if (created) component = static_cast<Component*>(type->GetCreator()->New());
    if (!component) {
      Warn({source, child}, "out of memory for component \"" + name + "\"");
      continue;
    }
    ReadObject(child, {type, component}, source);
    if (created) components.emplace(name, component);
  }
}

void ReadList(const TiXmlElement* element, const VariableRef& target, const std::string& source) {
  if (!target.type || !target.type->GetListReader()) {
    std::string text = element->Value();
    Warn({source, element}, "\"" + text + "\" is not allowed here");
    return;
  }
  std::vector<std::string> items;
  for (const TiXmlElement* child = element->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    const char* text = child->GetText();
    items.emplace_back(text ? text : "");
  }
  target.type->GetListReader()(target.address, items);
}

void ReadMembers(const TiXmlElement* element, const VariableRef& target,
                 const std::string& source) {
  if (!target.type || !target.address) return;
  const size_t limit = target.type->MemberCount();
  size_t handled = 0;
  for (const TiXmlElement* child = element->FirstChildElement(); child && handled < limit;
       child = child->NextSiblingElement(), ++handled) {
    const std::string kind = child->Value();
    const std::string memberName = FirstAttributeValue(child);
    const Where where{source, child};
    if (IsPrimitiveTypeName(kind)) {
      Member* member = target.type->GetMember(memberName);
      if (!member) {
        Warn(where, "\"" + target.type->GetName() + "\" has no member \"" + memberName + "\"");
        continue;
      }
      if (!child->FirstChild()) continue;
      const char* text = ElementText(child);
      if (!text) continue;
      WritePrimitive(kind, text, member, target.GetMemberAddress(memberName), where);
    } else {
      const std::string name = kind == "Components" ? "components" : memberName;
      VariableRef member = target.GetMemberRef(name);
      if (!member.type) {
        Warn(where, "\"" + target.type->GetName() + "\" has no member \"" + name + "\"");
        continue;
      }
      ReadObject(child, member, source);
    }
  }
}

}  // namespace

void ReadObject(const TiXmlElement* element, const VariableRef& target,
                const std::string& source) {
  if (!element) return;
  const std::string name = element->Value();
  if (name == "Components") ReadComponents(element, target, source);
  else if (name == "AnimationList") ReadList(element, target, source);
  else ReadMembers(element, target, source);
}

bool ParseXmlFile(const std::string& path, TiXmlDocument& document, std::string& error) {
  std::string text;
  if (!Platform::ReadWholeFile(path, text, kMaxFileSize)) {
    error = Platform::IsRegularFile(path) ? "the file is unreadable or too large"
                                          : "the file does not exist";
    return false;
  }
  if (HasCutMultiByteCharacter(text)) {
    error = "the file is not valid UTF-8";
    return false;
  }
  const int depth = ElementDepth(text);
  if (depth < 0) {
    error = "the XML declaration cannot be read";
    return false;
  }
  if (depth > kMaxDepth) {
    error = "elements are nested more than " + std::to_string(kMaxDepth) + " deep";
    return false;
  }
  document.Parse(text.c_str());
  if (document.Error()) {
    error = std::string(document.ErrorDesc()) + " at line " + std::to_string(document.ErrorRow());
    return false;
  }
  if (!document.RootElement()) {
    error = "the document has no root element";
    return false;
  }
  return true;
}

bool LoadObject(const VariableRef& target, const std::string& path, std::string* error) {
  TiXmlDocument document;  // one document per load: loads may run on two threads at once
  std::string reason;
  if (!ParseXmlFile(path, document, reason)) {
    if (error) *error = reason;
    return false;
  }
  ReadObject(document.RootElement(), target, path);
  return true;
}

}  // namespace Tenvik
