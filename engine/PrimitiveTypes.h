#pragma once
#include <string>

#include "engine/MetaType.h"

// The built-in types that reflected members may have.
TENVIK_DECLARE_META(char)
TENVIK_DECLARE_META(short)
TENVIK_DECLARE_META(int)
TENVIK_DECLARE_META(bool)
TENVIK_DECLARE_META(long)
TENVIK_DECLARE_META(float)
TENVIK_DECLARE_META(double)
TENVIK_DECLARE_META(unsigned int)
TENVIK_DECLARE_META(unsigned short)
TENVIK_DECLARE_META(unsigned char)
TENVIK_DECLARE_META(std::string)
