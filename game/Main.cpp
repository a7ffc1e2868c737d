/*
 * Turns the command line into a run of the game: bad options print to stderr and exit with 2, help
 * prints to stdout and exits with 0, and otherwise RunGame's result is the exit code.
 */
#include <cstdio>
#include <string>

#include "engine/LaunchOptions.h"
#include "engine/Startup.h"
#include "game/MorvaneSetup.h"

int main(int argc, char** argv) {
  Tenvik::LaunchOptions options;
  std::string message;
  bool help = false;
  if (!Tenvik::ParseLaunchOptions(argc, argv, options, message, help)) {
    std::fputs(message.c_str(), stderr);
    return 2;
  }
  if (help) {
    std::fputs(message.c_str(), stdout);
    return 0;
  }
  Tenvik::MorvaneSetup game;
  return Tenvik::RunGame(options, game);
}
