#pragma once
#include <functional>
#include <string>

namespace Tenvik::Platform {

enum class MessageBoxIcon { Error, Warning };

struct MessageBoxRecord {
  std::string caption;
  std::string text;
  MessageBoxIcon icon = MessageBoxIcon::Error;
  bool hasOwner = false;
};

using MessageBoxSink = std::function<void(const MessageBoxRecord&)>;

// A sink receives every box instead of the screen (tests install one so that no box ever blocks).
// An empty sink restores real boxes.
void SetMessageBoxSink(MessageBoxSink sink);

// Headless runs write boxes to stderr only.
void SetMessageBoxesShown(bool shown);

// Writes the box to stderr, then shows it modally over the game window (or without owner before it exists).
void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon);

}  // namespace Tenvik::Platform
