#pragma once
#include <string>

namespace Tenvik {

// Shows a "Fatal Error" box, then broadcasts quit. Returns to the caller, which carries on or
// returns; the main loop ends after the current frame.
void FatalError(const std::string& text);
void FatalErrorIf(bool condition, const std::string& text);

// Shows an "Alert" box and returns when it is closed; no quit.
void Alert(const std::string& text);

}  // namespace Tenvik
