#pragma once
#include <string>

namespace Tenvik {

// Shows a "Fatal Error" box, then broadcasts quit. Returns to the caller, which carries on or
// returns; the main loop ends after the current frame.
void FatalError(const std::string& text);
void FatalErrorIf(bool condition, const std::string& text);

// How many fatal errors have been reported since the program started (from any thread), so that
// a run can tell a crash-stop from a normal quit.
unsigned int FatalErrorCount();

// Shows an "Alert" box and returns when it is closed; no quit.
void Alert(const std::string& text);

}  // namespace Tenvik
