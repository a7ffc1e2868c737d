/*
 * Sends each warning to the installed sink or, without one, to stderr, under one mutex that guards
 * both.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/FileSystem.h"

namespace Tenvik {

namespace {
std::mutex g_logMutex;
std::function<void(const std::string&)> g_logSink;
}  // namespace

void LogWarning(const std::string& text) {
  const std::string shown = Platform::ForDisplay(text);
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (g_logSink) {
    // The mutex is still held here, so a sink must not call LogWarning or SetLogSink.
    g_logSink(shown);
    return;
  }
  std::fprintf(stderr, "warning: %s\n", shown.c_str());
}

void SetLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_logSink = std::move(sink);
}

}  // namespace Tenvik
