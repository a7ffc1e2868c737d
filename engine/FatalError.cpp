#include "engine/FatalError.h"

#include "engine/Engine.h"
#include "platform/MessageBox.h"

namespace Tenvik {

void FatalError(const std::string& text) {
  Platform::ShowMessageBox("Fatal Error", text, Platform::MessageBoxIcon::Error);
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
