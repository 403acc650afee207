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

    // Each shorter form is the one after it with one folder more, and a folder adds the same
    // width to every form that keeps it: a "/" and its name, always followed by a "/". So the
    // widths of all forms come from one measurement per folder instead of one per form.
    const QFontMetricsF exact(font);
    std::vector<double> formWidths(folderCount + 1);
    formWidths[folderCount] = exact.horizontalAdvance(FormKeeping(parts, folderCount));
    for (std::size_t kept = folderCount; kept-- > 1;) {
        const QString folder = QLatin1Char('/') + parts.folders[kept];
        formWidths[kept] =
            formWidths[kept + 1] +
            exact.horizontalAdvance(folder + QLatin1Char('/'), static_cast<int>(folder.size()));
    }
    for (std::size_t kept = 1; kept <= folderCount; ++kept) {
        if (WholePixels(formWidths[kept]) > width) {
            continue;
        }
        // The form itself is measured before it is shown, so it never draws wider than the
        // width even where a font shapes a folder differently in other company.
        const QString form = FormKeeping(parts, kept);
        if (metrics.horizontalAdvance(form) <= width) {
            return form;
        }
    }
    if (parts.fromRoot && folderCount > 0) {
        const QString withoutRoot = QStringLiteral(".../") + parts.name;
        if (metrics.horizontalAdvance(withoutRoot) <= width) {
            return withoutRoot;
        }
    }
    return parts.name;
}
