/*
 * Reports errors to the player in a message box; fatal ones are also counted and turned into a
 * Quit broadcast.
 */
#include "engine/FatalError.h"

#include <atomic>

#include "engine/Engine.h"
#include "platform/MessageBox.h"

namespace Tenvik {

namespace {
std::atomic<unsigned int> g_fatalErrors{0};
}

unsigned int FatalErrorCount() { return g_fatalErrors.load(); }

void FatalError(const std::string& text) {
  ++g_fatalErrors;
  Platform::ShowMessageBox("Fatal Error", text, Platform::MessageBoxIcon::Error);
  // With no engine alive, the error is only counted and shown, and the caller must stop by itself.
  if (g_engine) {
    Message quit(MessageType::Quit);
    g_engine->SendSystemMessage(quit);
  }
}

void FatalErrorIf(bool condition, const std::string& text) {
  if (condition) FatalError(text);
}

void Alert(const std::string& text) {
  Platform::ShowMessageBox("Alert", text, Platform::MessageBoxIcon::Warning);
}

}  // namespace Tenvik
