// Times the file searches through the real main window (offscreen) beside the `find`-based
// command that gives the same answer, on the same tree in the same run: each duplicate type
// on a tree of 20,000 and one of 200,000 files, and find by extension on a tree of 200,000
// entries. Prints each search's time, its peer's, their ratio and the longest gap between two
// pumps of the search.
//
// Usage: FileSearchPeersBench DUPLICATES_20K DUPLICATES_200K WALK_200K
// The trees come from the peer generators: dupfiles-gen.py OUT 20000, dupfiles-gen.py OUT
// 200000 and walkset-gen.sh OUT.
#include "OffscreenProgram.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <QRadioButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The shell command's time, its output thrown away.
double TimeCommand(const std::string& command)
{
    const Clock::time_point start = Clock::now();
    if (std::system(("(" + command + ") > /dev/null").c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
    }
    return Seconds(Clock::now() - start);
}

struct SearchFigures {
    double seconds = 0;
    double longestGapMs = 0;
};

// One click of a "Search" button, timed, with the longest stretch without a pump, counted from
// the click to the end of the search. The gaps are the pumps' own measure: a pump hook would
// have every pump refresh the progress counters, which the program does only once a frame.
SearchFigures TimeSearch(const std::function<void()>& click)
{
    SearchFigures figures;
    ResetLongestPumpGap();
    // Pumps on either side of the search mark its start and its end for the gap measure.
    ProcessPendingMessages();
    const Clock::time_point start = Clock::now();
    click();
    figures.seconds = Seconds(Clock::now() - start);
    ProcessPendingMessages();
    figures.longestGapMs = std::chrono::duration<double, std::milli>(LongestPumpGap()).count();
    return figures;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

void PrintLine(const char* job, const std::string& tree, const SearchFigures& search, int rows,
               double peerSeconds)
{
    std::printf("%-20s %-28s %7d %9.3f %9.3f %7.2f %10.1f\n", job, tree.c_str(), rows,
                search.seconds, peerSeconds, search.seconds / peerSeconds, search.longestGapMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DUPLICATES_20K DUPLICATES_200K WALK_200K\n", argv[0]);
        return 2;
    }
    OffscreenProgram program(argc, argv);
    TMainForm& form = program.form();
    const std::string duplicateTrees[] = {argv[1], argv[2]};
    const std::string walkTree = argv[3];

    std::printf("%-20s %-28s %7s %9s %9s %7s %10s\n", "search", "tree", "rows", "seconds", "peer s",
                "ratio", "gap ms");

    // The peer commands: each lists what the search compares, sorted, and counts the equal ones;
    // by size the sorted sizes are cut into one-per-cent windows.
    struct DuplicateJob {
        int type;
        const char* name;
        const char* listing;
        const char* grouping;
    };
    const DuplicateJob jobs[] = {
        {0, "duplicates by name", "-printf '%f\\n'", "sort | uniq -c"},
        {1, "duplicates by date", "-printf '%TY-%Tm-%Td\\n'", "sort | uniq -c"},
        {2, "duplicates by size", "-printf '%s\\n'",
         "sort -n | awk '$1 > hi { hi = $1 * 1.01; ++blocks } END { print blocks }'"},
    };
    form.bt_FindDuplicateClick();
    for (const std::string& tree : duplicateTrees) {
        form.DirectoryEdit->setCaption(PathToText(tree));
        // Warm the file system's caches for both contenders alike.
        TimeCommand("find " + Quoted(tree) + " -printf '%s %T@\\n'");
        for (const DuplicateJob& job : jobs) {
            const double peer = TimeCommand("find " + Quoted(tree) + " -type f " + job.listing +
                                            " | " + job.grouping);
            form.rg_SearchDuplicate->setItemIndex(job.type);
            const SearchFigures search = TimeSearch([&] {
                form.bt_SearchDuplicateClick();
                program.WaitForPreview();
            });
            PrintLine(job.name, tree, search, form.ListView1->ListItemCount(), peer);
        }
    }

    form.bt_FindInFilesClick();
    form.rg_FindFiles->Button(1)->click();
    form.DirectoryEdit->setCaption(PathToText(walkTree));
    const std::string findCommand =
        "find " + Quoted(walkTree) + " -iname '*.bmp' -printf '%s %T@\\n'";
    TimeCommand(findCommand);
    const double peer = TimeCommand(findCommand);
    const SearchFigures search = TimeSearch([&] {
        form.bt_FindClick();
        program.WaitForPreview();
    });
    PrintLine("find by extension", walkTree, search, form.ListView1->ListItemCount(), peer);
    return 0;
}
