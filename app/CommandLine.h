// The two options a user or a bug report may ask of the installed program.
#pragma once

#include <optional>
#include <ostream>
#include <span>

// Answers --version and --help on out and gives the exit code; gives nothing for any other
// command line, which starts the program as before. It runs before the application object
// exists, so it needs no display and costs the start-up nothing.
std::optional<int> answerCommandLine(std::span<char* const> arguments, std::ostream& out);
