#pragma once
#include <functional>
#include <string>

namespace Tenvik {

// Problems worth a developer's attention that do not stop the game (content skipped while
// loading, say). Written to stderr; safe from any thread.
void LogWarning(const std::string& text);

// Tests capture warnings; an empty sink restores stderr.
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace Tenvik
