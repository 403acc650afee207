#pragma once

#include <functional>
#include <string>
#include <vector>

// Moving files to the user's trash, where they can be restored from, after asking the user.
// A file that cannot go to the trash stays where it is: nothing is ever deleted outright. The
// files that did not go are named in one message box, each with the reason it was refused.
// The files go one at a time, in list order.

// What the window does while a file is on its way to the trash: it waits, handling no event;
// or the move runs on a thread beside the window's while the window is served
// (ServeWindowWhileWaiting), for a caller that keeps its own commands from running under it
// meanwhile. A move takes a fraction of a millisecond, but on a busy machine a thread that
// works through thousands of them is kept from the processor for up to hundreds of
// milliseconds at a time, where one that sleeps while they run gets its turn back soon.
enum class WindowWhileTrashing { Waits, Served };

// Asks "Move 'NAME' to the trash?"; on Yes moves the file there. True only when the user said
// Yes and the file went to the trash.
bool DeleteToRecycleBin(const std::string& path, WindowWhileTrashing window);

// Asks "Move N files to the trash?" (N the number of paths); on Yes moves each file there, going
// on past one that fails, with the window served while each file is on its way, and handles
// pending events (ProcessPendingMessages) between two files: the caller keeps its own commands
// from running under it meanwhile. Gives the paths of the files still where they were, in list
// order: every path when the user said No, none when every file went to the trash. An empty list
// asks nothing.
std::vector<std::string> DeleteFilesToRecycleBin(const std::vector<std::string>& paths);

// Test seam: called with the path just before a file is moved to the trash, on the thread that
// moves it, so that a test can hold the move there. Empty by default, and then it costs one test
// of an empty function.
void SetTrashMoveHook(std::function<void(const std::string& path)> hook);
