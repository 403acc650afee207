#pragma once

#include <string>
#include <vector>

// Moving files to the user's trash, where they can be restored from, after asking the user.
// A file that cannot go to the trash stays where it is: nothing is ever deleted outright.

// Asks "Move 'NAME' to the trash?"; on Yes moves the file there. True only when the user said
// Yes and the file went to the trash.
bool DeleteToRecycleBin(const std::string& path);

// Asks "Move N files to the trash?" (N the number of paths); on Yes moves each file there, in
// list order, going on past one that fails. True only when the user said Yes and every file
// went to the trash; an empty list asks nothing and gives false.
bool DeleteFilesToRecycleBin(const std::vector<std::string>& paths);
