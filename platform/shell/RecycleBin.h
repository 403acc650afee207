#pragma once

#include <string>
#include <vector>

// Moving files to the user's trash, where they can be restored from, after asking the user.
// A file that cannot go to the trash stays where it is: nothing is ever deleted outright. The
// files that did not go are named in one message box, each with the reason it was refused.

// Asks "Move 'NAME' to the trash?"; on Yes moves the file there. True only when the user said
// Yes and the file went to the trash.
bool DeleteToRecycleBin(const std::string& path);

// Asks "Move N files to the trash?" (N the number of paths); on Yes moves each file there, in
// list order, going on past one that fails, and handles pending events (ProcessPendingMessages)
// between two files: the caller keeps its own commands from running under it meanwhile. Gives
// the paths of the files still where they were, in list order: every path when the user said
// No, none when every file went to the trash. An empty list asks nothing.
std::vector<std::string> DeleteFilesToRecycleBin(const std::vector<std::string>& paths);
