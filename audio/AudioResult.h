#pragma once

namespace Tenvik {

// What every operation of the audio library answers. Ok is 0; the numbers are ours, except that
// the output's failure to create its sound buffer is 56, which start-up answers with a retry.
enum class AudioResult : int {
  Ok = 0,
  FileNotFound = 23,
  FileBad = 19,
  Format = 25,
  InvalidHandle = 36,
  InvalidParam = 37,
  Initialized = 32,
  NotInitialized = 33,
  Memory = 43,
  OutputInit = 59,
  OutputCreateBuffer = 56,
  ChannelAlloc = 11,
  Internal = 30,
};

// The description of a result; "Unknown error." for a number that is not one of ours.
const char* AudioResultText(AudioResult result);

}  // namespace Tenvik
