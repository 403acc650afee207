/*
 * Runs the find-in-files command: the chosen folder is checked, then the "find files" choice picks
 * one of five searches. The name, extension, date and size searches walk the folder into the
 * shared path, size and last-write lists, then test each collected file in list order, and every
 * file that passes becomes a result row. Each step first pumps the window's messages and then
 * checks the abort and stop flags. An abort ends with the count of rows found so far. A stop, the
 * last file, or any unknown choice ends through FinishFindSearch.
 */
#include "BitmapName.h"
#include "FileProgressDisplay.h"
#include "MainUnit.h"

#include "application/Application.h"
#include "rtl/FileTimes.h"
#include "rtl/NumberText.h"
#include "rtl/PathText.h"

#include <cmath>

using namespace MainUnit;

namespace MainUnit {

// Kept from the last date search; FindByDate sets it before the walk.
QDate SearchDate;
// Kept from the last size search, with its byte bounds below; FindBySize sets all three before the
// walk.
double SearchSizeMB = 0.0;
double MinSizeBytes = 0.0;
double MaxSizeBytes = 0.0;

} // namespace MainUnit

namespace {

enum FindType { ByName, ByExtension, ByDate, BySize, BySampleImage };

// A size bound rounded to whole bytes, an exact half to the even neighbour; bounds beyond
// the range of sizes are held at its ends.
std::int64_t RoundedBound(double bytes)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    const double rounded = std::nearbyint(bytes);
    // 2^63 is one past INT64_MAX, so it and anything larger clamp; -2^63 is exactly INT64_MIN and
    // converts as it is, so only values below it clamp.
    if (rounded >= limit) {
        return INT64_MAX;
    }
    if (rounded < -limit) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(rounded);
}

} // namespace

void TMainForm::bt_FindClick()
{
    RunSearch([this] { StartFindSearch(); });
}

void TMainForm::StartFindSearch()
{
    const std::string folder =
        BeginSearchInChosenFolder(QStringLiteral("You must choose a directory for search!"));
    // An empty result means the message box has already told why, and the search never started.
    if (folder.empty()) {
        return;
    }
    switch (rg_FindFiles->ItemIndex()) {
    case ByName:
        FindByName(folder);
        break;
    case ByExtension:
        FindByExtension(folder);
        break;
    case ByDate:
        FindByDate(folder);
        break;
    case BySize:
        FindBySize(folder);
        break;
    case BySampleImage:
        FindBySampleImage(folder);
        break;
    // An unknown choice still ends the search, so the window returns to idle.
    default:
        FinishFindSearch();
        break;
    }
}

void TMainForm::ForEachCollectedFile(const std::function<void(std::size_t)>& step)
{
    const std::size_t n = FoundPaths->size();
    for (std::size_t i = 0; i < n; ++i) {
        // The pump comes before the step, so a "Break" pressed meanwhile is seen right after this
        // file's step.
        ProcessPendingMessages();
        step(i);
        // Abort wins over stop. AbortFindSearch puts the found count in the status, and then
        // finishes the search itself.
        if (SearchAborted) {
            AbortFindSearch();
            return;
        }
        if (SearchStopped) {
            break;
        }
    }
    FinishFindSearch();
}

void TMainForm::TestEveryFile(bool showCounter, const FileTest& passes)
{
    ShowProgressBar(FoundPaths->size());
    // Without the counter (the size search), only the progress bar moves.
    FileProgressDisplay progress(ProgressBar1, showCounter ? Label8 : nullptr);
    ForEachCollectedFile([&](std::size_t i) {
        progress.Show(i);
        std::optional<QDate> dayRead;
        if (passes(i, dayRead)) {
            AddResultRow(i, QStringLiteral("-"), QStringLiteral("-"), dayRead);
        }
    });
}

void TMainForm::FindByName(const std::string& folder)
{
    const QString typed = FileNameEdit->text();
    const bool exactMatch = cb_ExactMatch->Checked();
    const bool caseSensitive = cb_CaseSensitive->Checked();
    std::string pattern = PathFromText(typed);
    // An exact match compares whole names, so a name typed without a dot could never match.
    if (exactMatch && pattern.find('.') == std::string::npos) {
        RefuseSearch(QStringLiteral("You must add a file extension. For example: ") + typed +
                     QStringLiteral(".jpg"));
        return;
    }
    if (!caseSensitive) {
        pattern = AsciiLowerCase(pattern);
    }
    WalkChosenFolder(folder, QStringLiteral("Search by name..."));
    TestEveryFile(true, [&](std::size_t i, std::optional<QDate>&) {
        std::string name = FileNameOfPath((*FoundPaths)[i]);
        if (!caseSensitive) {
            name = AsciiLowerCase(name);
        }
        if (exactMatch) {
            return name == pattern;
        }
        // An empty pattern matches nothing. Otherwise any name that contains it passes.
        return !pattern.empty() && name.find(pattern) != std::string::npos;
    });
}

void TMainForm::FindByExtension(const std::string& folder)
{
    const std::size_t n = WalkChosenFolder(folder, QStringLiteral("Search by extension..."));
    // Rows come only for the first extension choice with at least one file collected. Otherwise
    // the search ends at once with an empty list.
    if (cb_Extensions->ItemIndex() != 0 || n < 1) {
        FinishFindSearch();
        return;
    }
    TestEveryFile(
        true, [](std::size_t i, std::optional<QDate>&) { return IsBitmapName((*FoundPaths)[i]); });
}

void TMainForm::FindByDate(const std::string& folder)
{
    SearchDate = DateTimePicker1->date();
    const QString searchDay = ShortDateText(SearchDate);
    WalkChosenFolder(folder, QStringLiteral("Search by date..."));
    TestEveryFile(true, [&](std::size_t i, std::optional<QDate>& dayRead) {
        // The file's current day: a file gone since the walk has none and is passed over.
        dayRead = FileLastWriteDay((*FoundPaths)[i]);
        // Days are compared as short date text, the same form the date picker's day is shown in.
        return dayRead && ShortDateText(*dayRead) == searchDay;
    });
}

void TMainForm::FindBySize(const std::string& folder)
{
    const QString sizeText = SizeEdit->text();
    const std::optional<double> size = ParseFloatText(sizeText);
    if (!size) {
        RefuseSearch(QStringLiteral("'%1' is not a valid floating point value").arg(sizeText));
        // The list is empty since the search began: the status no longer tells of the last one.
        Label4->setCaption(QStringLiteral("New search"));
        return;
    }
    SearchSizeMB = *size;
    // Computed in extended precision, kept as doubles: the fixed one per cent each way, widened
    // by the chosen range.
    const long double s = SearchSizeMB;
    const long double r = se_SizeRange->value();
    // For example, 1 MB with a range of 10 gives (1 − 0.01 − 0.1) × 1048576 = 933232.64 and 1.11 ×
    // 1048576 = 1163919.36 bytes. These round to the inclusive bounds 933233 and 1163919.
    MinSizeBytes = static_cast<double>(((s - s * 0.01L) - r * s / 100) * 1024 * 1024);
    MaxSizeBytes = static_cast<double>(((s + s * 0.01L) + r * s / 100) * 1024 * 1024);
    const std::int64_t lowest = RoundedBound(MinSizeBytes);
    const std::int64_t highest = RoundedBound(MaxSizeBytes);
    WalkChosenFolder(folder, QStringLiteral("Search by file size..."));
    TestEveryFile(false, [&](std::size_t i, std::optional<QDate>&) {
        const std::int64_t fileSize = (*FoundSizes)[i];
        return lowest <= fileSize && fileSize <= highest;
    });
}

void TMainForm::AbortFindSearch()
{
    StopSearchProgress();
    // The caption is set after the progress display is stopped. ReportSearchEnd leaves it alone
    // while the search stands aborted.
    Label4->setCaption(AbortedFoundText(ListView1->ListItemCount()));
    FinishFindSearch();
}

void TMainForm::FinishFindSearch()
{
    ClearSearchDisplay();
    ReportSearchEnd(QString());
    ConcludeSearch();
}
