#pragma once
#include <string>

#include "objects/VariableRef.h"

class TiXmlDocument;
class TiXmlElement;

namespace Tenvik {

// Reads the XML document at path into target, starting at its root element. False when the
// file cannot be read, is not well-formed, is too large or too deeply nested, or has no root;
// error (when given) then says why. Content that cannot be placed (unknown types, missing
// members, values of the wrong kind) is skipped with a warning naming the file and line.
bool LoadObject(const VariableRef& target, const std::string& path, std::string* error = nullptr);

// Reads one element into target: member elements named after their type, the member named by
// the first attribute, primitive values as text. source names the file in warnings.
void ReadObject(const TiXmlElement* element, const VariableRef& target,
                const std::string& source = "");

// Parses a whole file into its own document, within the loader's size and nesting limits.
// False with a reason when it cannot.
bool ParseXmlFile(const std::string& path, TiXmlDocument& document, std::string& error);

}  // namespace Tenvik
