#pragma once

#include <functional>

// Runs work on the program's thread pool at a lower priority than the user-interface thread,
// so that heavy work on every core never holds up the pumps and the redraws of a search.
void StartBackgroundWork(std::function<void()> work);
