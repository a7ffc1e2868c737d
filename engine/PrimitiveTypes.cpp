/*
 * Defines the meta objects of the built-in types and std::string, then marks the arithmetic ones
 * as scalars during static initialisation.
 */
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(char, "char")
TENVIK_DEFINE_META(short, "short")
TENVIK_DEFINE_META(int, "int")
TENVIK_DEFINE_META(bool, "bool")
TENVIK_DEFINE_META(long, "long")
TENVIK_DEFINE_META(float, "float")
TENVIK_DEFINE_META(double, "double")
TENVIK_DEFINE_META(unsigned int, "unsigned int")
TENVIK_DEFINE_META(unsigned short, "unsigned short")
TENVIK_DEFINE_META(unsigned char, "unsigned char")
TENVIK_DEFINE_META(std::string, "std::string")

namespace {

bool MarkScalars() {
  using namespace Tenvik;
  // std::string is left out, so it stays without the scalar mark.
  for (MetaType* meta :
       {MetaTypeOf<char>(), MetaTypeOf<short>(), MetaTypeOf<int>(), MetaTypeOf<bool>(),
        MetaTypeOf<long>(), MetaTypeOf<float>(), MetaTypeOf<double>(),
        MetaTypeOf<unsigned int>(), MetaTypeOf<unsigned short>(), MetaTypeOf<unsigned char>()})
    meta->SetScalar(true);
  return true;
}

// Exists for its initialiser, which runs MarkScalars when the program's statics are set up.
[[maybe_unused]] const bool g_scalarsMarked = MarkScalars();

}  // namespace
