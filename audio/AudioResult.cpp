/*
 * Translates audio results into fixed English text through a table searched from the top.
 */
#include "audio/AudioResult.h"

namespace Tenvik {

namespace {

struct ResultText {
  AudioResult result;
  const char* text;
};

// Entries are matched by value, so their order is free. A new AudioResult needs a row here, or it
// reads as unknown.
constexpr ResultText kResultTexts[] = {
    {AudioResult::Ok, "No errors."},
    {AudioResult::ChannelAlloc, "Error trying to allocate a channel."},
    {AudioResult::FileBad, "Error loading file."},
    {AudioResult::FileNotFound, "File not found."},
    {AudioResult::Format, "Unsupported file or audio format."},
    {AudioResult::Internal, "An error occurred that wasn't supposed to. Contact support."},
    {AudioResult::Initialized,
     "Cannot call this command after the audio system has been initialized."},
    {AudioResult::NotInitialized, "The audio system has not been initialized."},
    {AudioResult::InvalidHandle, "An invalid object handle was used."},
    {AudioResult::InvalidParam, "An invalid parameter was passed to this function."},
    {AudioResult::Memory, "Not enough memory or resources."},
    {AudioResult::OutputCreateBuffer, "The output could not create its sound buffer."},
    {AudioResult::OutputInit, "The output could not be opened or initialized."},
};

}  // namespace

// The pointer returned refers to a string literal, so it stays valid for the whole run and the
// caller must not free it. A value without a row, such as one cast from 57, falls through to the
// last line.
const char* AudioResultText(AudioResult result) {
  for (const ResultText& entry : kResultTexts)
    if (entry.result == result) return entry.text;
  return "Unknown error.";
}

}  // namespace Tenvik
