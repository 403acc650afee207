// Times how long "Break" and a close request take to be obeyed during the duplicate search "by
// Images", through the real main window (offscreen), over a generated tree under the temporary
// folder that holds big sparse pictures beside ordinary ones: a 24-bit BMP one pixel wide and
// 2^27 rows tall (512 MiB), four 32-bit 16384 x 8192 BMPs and two 24-bit 11000 x 11000 BMPs in
// sparse files of 30 GB each, and 300 small noise pictures. Prints:
//   - the seconds of a whole search;
//   - Break-to-idle over random Breaks, each at a random moment of a search: from the moment
//     Break was due until the search has returned to the idle state, as median, 90th
//     percentile and maximum;
//   - the same for Breaks at "Images preparation..." while the preview of the tall picture,
//     started just before the search, is still being read;
//   - the time from a close request at a random moment of a search, each after that preview,
//     until the main window has closed, and, for the last, until the program has ended;
// with the load average beside each figure.
//
// BreakWaitsBench [--breaks N] [--tall-rows ROWS] [--preview-runs N] [--closes N]
#include "OffscreenProgram.h"

#include "BmpWriter.h"
#include "GeneratedPictures.h"
#include "HostileBmp.h"
#include "Sandbox.h"

#include "imaging/PictureLoading.h"
#include "imaging/PictureMemoryBudget.h"
#include "rtl/PathText.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uintmax_t SparseFileBytes = std::uintmax_t{30} << 30;
constexpr int SmallPictures = 300;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Load()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string one;
    loadavg >> one;
    return "load " + one;
}

std::string MakeTree(TestSupport::SandboxTree& tree, int tallRows)
{
    const std::filesystem::path root = tree.root();
    std::filesystem::create_directories(root / "big");
    const std::string tall = (root / "big/tall.bmp").string();
    // One pixel of three bytes, padded to four, a row.
    TestSupport::WriteSparseBmp(tall, 1, tallRows,
                                54 + std::uintmax_t{4} * static_cast<std::uintmax_t>(tallRows));
    for (int k = 0; k < 4; ++k) {
        TestSupport::WriteSparseBmp(root / ("big/wide32-" + std::to_string(k) + ".bmp"), 16384,
                                    8192, SparseFileBytes, 32);
    }
    for (int k = 0; k < 2; ++k) {
        TestSupport::WriteSparseBmp(root / ("big/square24-" + std::to_string(k) + ".bmp"), 11000,
                                    11000, SparseFileBytes);
    }
    std::mt19937 random(20240611);
    for (int k = 0; k < SmallPictures; ++k) {
        tree.add(PictureFolder(k) + "pic" + std::to_string(k) + ".bmp",
                 TestSupport::EncodeBmp(TestSupport::Noise(random, PictureWidth, PictureHeight)));
    }
    return tall;
}

struct Spread {
    double median = 0;
    double ninetieth = 0;
    double most = 0;
};

Spread SpreadOf(std::vector<double> seconds)
{
    if (seconds.empty()) {
        return {};
    }
    std::sort(seconds.begin(), seconds.end());
    const auto at = [&](double share) {
        return seconds[std::min(seconds.size() - 1,
                                static_cast<std::size_t>(share * static_cast<double>(seconds.size())))];
    };
    return {at(0.5), at(0.9), seconds.back()};
}

void PrintSpread(const char* what, const std::vector<double>& seconds, const std::string& load)
{
    const Spread spread = SpreadOf(seconds);
    std::printf("%-44s %3zu  median %8.3f s  90th %8.3f s  max %8.3f s  (%s)\n", what,
                seconds.size(), spread.median, spread.ninetieth, spread.most, load.c_str());
    std::fflush(stdout);
}

// Calls act on the window's thread once the condition holds, looking every millisecond from a
// timer of the window's thread, so that the search's own road is unchanged; the moment the
// condition was first seen is kept.
class ActWhen {
  public:
    ActWhen(std::function<bool()> condition, std::function<void()> act)
    {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this, condition = std::move(condition), act = std::move(act)] {
                             if (!due_ && condition()) {
                                 due_ = Clock::now();
                                 timer_.stop();
                                 act();
                             }
                         });
        timer_.start();
    }
    std::optional<Clock::time_point> Due() const { return due_; }

  private:
    QTimer timer_;
    std::optional<Clock::time_point> due_;
};

} // namespace

int main(int argc, char** argv)
{
    int breaks = 36;
    int tallRows = 1 << 27;
    int previewRuns = 5;
    int closes = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--breaks") {
            breaks = std::atoi(argv[i + 1]);
        } else if (option == "--tall-rows") {
            tallRows = std::atoi(argv[i + 1]);
        } else if (option == "--preview-runs") {
            previewRuns = std::atoi(argv[i + 1]);
        } else if (option == "--closes") {
            closes = std::atoi(argv[i + 1]);
        }
    }
    std::optional<OffscreenProgram> program(std::in_place, argc, argv);
    TestSupport::SandboxTree tree;
    const std::string tall = MakeTree(tree, tallRows);
    std::printf("tree: a 1 x %d 24-bit BMP, 6 pictures in 30 GB sparse files, %d small ones\n",
                tallRows, SmallPictures);

    TMainForm* form = &program->form();
    const auto prepareSearch = [&] {
        form->DirectoryEdit->setCaption(PathToText(tree.root().string()));
        form->rg_SearchDuplicate->setItemIndex(3);
        form->rg_ImagesDuplicate->setItemIndex(0);
    };
    prepareSearch();
    const auto status = [&] { return form->Label4->Caption(); };

    std::string load = Load();
    Clock::time_point start = Clock::now();
    form->bt_SearchDuplicateClick();
    const double whole = SecondsSince(start);
    std::printf("whole search: %.3f s, status \"%s\" (%s)\n", whole,
                status().toStdString().c_str(), load.c_str());

    // Breaks at random moments of a search, the moment taken from the time the search began.
    std::mt19937 random(20240612);
    std::uniform_real_distribution<double> moment(0.0, whole);
    std::vector<double> breakToIdle;
    load = Load();
    // A search that ends before its Break is due counts for nothing and is run again.
    for (int run = 0; run < 3 * breaks && static_cast<int>(breakToIdle.size()) < breaks; ++run) {
        const Clock::time_point due =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(moment(random)));
        const ActWhen breakAt([&] { return Clock::now() >= due; },
                              [&] { form->bt_BreakDuplicateClick(); });
        form->bt_SearchDuplicateClick();
        if (breakAt.Due()) {
            breakToIdle.push_back(std::chrono::duration<double>(Clock::now() - due).count());
        }
    }
    PrintSpread("Break-to-idle, random Breaks", breakToIdle, load);

    // The tall picture's preview is read beside the window, holding the budget, as the search
    // starts a moment later and lets go of it.
    const auto startTallPreview = [&] {
        form->ImageEnView2->ViewIO().LoadImageFileBesideWindow(tall);
        const Clock::time_point asked = Clock::now();
        while (PictureLoadingBudget().BytesInUse() == 0 && SecondsSince(asked) < 5) {
            ProcessPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    const auto preparing = [&] { return status() == "Images preparation..."; };
    std::vector<double> previewBreaks;
    load = Load();
    for (int run = 0; run < previewRuns; ++run) {
        startTallPreview();
        const ActWhen breakAt(preparing, [&] { form->bt_BreakDuplicateClick(); });
        form->bt_SearchDuplicateClick();
        if (breakAt.Due()) {
            previewBreaks.push_back(SecondsSince(*breakAt.Due()));
        }
    }
    PrintSpread("Break-to-idle at \"Images preparation...\"", previewBreaks, load);

    // Close requests at random moments of the first quarter of a search, each after the tall
    // picture's preview was started; the window is shown again after each but the last, whose
    // program is then ended. A search that ends before its close is due is run again.
    std::uniform_real_distribution<double> earlyMoment(0.0, whole / 4);
    std::vector<double> closeToClosed;
    load = Load();
    double closeToEnd = 0;
    for (int run = 0; run < 3 * closes && static_cast<int>(closeToClosed.size()) < closes; ++run) {
        startTallPreview();
        const Clock::time_point due =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(earlyMoment(random)));
        const ActWhen closeAt([&] { return Clock::now() >= due; }, [&] { form->bt_ExitClick(); });
        form->bt_SearchDuplicateClick();
        if (!closeAt.Due()) {
            continue;
        }
        closeToClosed.push_back(SecondsSince(*closeAt.Due()));
        if (static_cast<int>(closeToClosed.size()) < closes) {
            form->show();
            prepareSearch();
        } else {
            program.reset();
            closeToEnd = SecondsSince(*closeAt.Due());
        }
    }
    PrintSpread("close request to window closed", closeToClosed, load);
    if (closeToEnd > 0) {
        std::printf("close request to program ended (last close): %.3f s (%s)\n", closeToEnd,
                    Load().c_str());
    }
    return 0;
}
