#pragma once
// Where the program's --help and --version text goes.

namespace platform {

// Makes stdout and stderr reach the terminal the program was started from, where the system
// does not give a windowed program that terminal by itself.
void useParentConsole();

} // namespace platform
