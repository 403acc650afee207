#include "rtl/ShortenedPath.h"

#include "rtl/PathText.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>
#include <vector>

namespace {

// A path cut at its separators: the names of its folders between the root (or the start) and
// the file name, and the file name.
struct PathParts {
    bool fromRoot = false;
    std::vector<QString> folders;
    QString name;
};

PathParts SplitPath(const std::string& path, std::size_t lastSeparator)
{
    PathParts parts;
    parts.fromRoot = path.front() == '/';
    parts.name = PathToText(path.substr(lastSeparator + 1));
    std::size_t start = parts.fromRoot ? 1 : 0;
    while (start <= lastSeparator) {
        const std::size_t end = path.find('/', start);
        parts.folders.push_back(PathToText(path.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

// The shortened form that keeps the folders from index kept on: the root, "...", those folders
// and the file name.
QString FormKeeping(const PathParts& parts, std::size_t kept)
{
    QString form = parts.fromRoot ? QStringLiteral("/...") : QStringLiteral("...");
    for (std::size_t index = kept; index < parts.folders.size(); ++index) {
        form += QLatin1Char('/') + parts.folders[index];
    }
    return form + QLatin1Char('/') + parts.name;
}

// Text is laid out in 1/64 pixel; a width in whole pixels rounds the exact width, a half up.
int WholePixels(double width)
{
    return static_cast<int>(std::floor(width + 0.5));
}

// The width a text takes inside a path, where a "/" follows it.
double WidthBeforeSeparator(const QFontMetricsF& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text + QLatin1Char('/'), static_cast<int>(text.size()));
}

// The first shorter form that fits, estimated without building the forms: the longest is
// measured whole, each further form is the one before it less one folder, and a folder adds
// the same width to every form that keeps it (a "/" and its name, always followed by a "/").
// So each further form costs one measurement of the folder it drops. Gives the index of the
// first folder that form keeps, or one more than the number of folders when none fits.
std::size_t FirstFittingByEstimate(const PathParts& parts, const QFontMetricsF& metrics, int width)
{
    const std::size_t folderCount = parts.folders.size();
    if (folderCount == 0) {
        return 1;
    }
    double formWidth = metrics.horizontalAdvance(FormKeeping(parts, 1));
    std::size_t kept = 1;
    while (WholePixels(formWidth) > width) {
        if (kept == folderCount) {
            return folderCount + 1;
        }
        formWidth -= WidthBeforeSeparator(metrics, QLatin1Char('/') + parts.folders[kept]);
        ++kept;
    }
    return kept;
}

} // namespace

QString ShortenPathToWidth(const std::string& path, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const QString whole = PathToText(path);
    if (metrics.horizontalAdvance(whole) <= width) {
        return whole;
    }
    const std::size_t lastSeparator = path.rfind('/');
    if (lastSeparator == std::string::npos) {
        return whole;
    }
    const PathParts parts = SplitPath(path, lastSeparator);
    const std::size_t folderCount = parts.folders.size();

    const auto fits = [&](std::size_t kept) {
        return metrics.horizontalAdvance(FormKeeping(parts, kept)) <= width;
    };
    // The estimate is exact for the longest form, which it measures whole. Further on it can
    // miss by a form where a font shapes a folder differently in other company, so the forms
    // on both sides of it are measured whole to find the first that fits.
    std::size_t kept = FirstFittingByEstimate(parts, QFontMetricsF(font), width);
    if (kept > 1) {
        while (kept > 2 && fits(kept - 1)) {
            --kept;
        }
        while (kept <= folderCount && !fits(kept)) {
            ++kept;
        }
    }
    if (kept <= folderCount) {
        return FormKeeping(parts, kept);
    }
    if (parts.fromRoot && folderCount > 0) {
        const QString withoutRoot = QStringLiteral(".../") + parts.name;
        if (metrics.horizontalAdvance(withoutRoot) <= width) {
            return withoutRoot;
        }
    }
    return parts.name;
}
