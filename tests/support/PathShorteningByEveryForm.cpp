/*
 * Shortens a path by brute force. ShorterForms lists every candidate, from the one with the most
 * folders down to the bare name. ShortenPathByEveryForm measures the whole path and then each
 * candidate with QFontMetrics, returning the first that fits the width.
 */
#include "PathShorteningByEveryForm.h"

#include "rtl/PathText.h"

#include <QFontMetrics>

#include <vector>

namespace TestSupport {

namespace {

// The shorter forms of the path, longest first, each with one folder fewer.
std::vector<QString> ShorterForms(const std::string& path)
{
    const std::size_t lastSeparator = path.rfind('/');
    // A path with no '/' has no shorter form. Returning here also keeps path.front() from being
    // read on an empty path.
    if (lastSeparator == std::string::npos) {
        return {};
    }
    const QString name = PathToText(path.substr(lastSeparator + 1));
    const bool fromRoot = path.front() == '/';
    // The folders between the root (or the start) and the name, each with its separator.
    std::vector<QString> folders;
    std::size_t start = fromRoot ? 1 : 0;
    while (start <= lastSeparator) {
        const std::size_t end = path.find('/', start);
        // For "/a/b/c.txt" the folders are "a/" and "b/", and the forms are "/.../b/c.txt",
        // "/.../c.txt", ".../c.txt" and "c.txt".
        folders.push_back(PathToText(path.substr(start, end + 1 - start)));
        start = end + 1;
    }
    const QString root = fromRoot ? QStringLiteral("/") : QString();
    std::vector<QString> forms;
    for (std::size_t dropped = 1; dropped <= folders.size(); ++dropped) {
        QString form = root + QStringLiteral(".../");
        for (std::size_t kept = dropped; kept < folders.size(); ++kept) {
            form += folders[kept];
        }
        forms.push_back(form + name);
    }
    if (fromRoot && !folders.empty()) {
        forms.push_back(QStringLiteral(".../") + name);
    }
    forms.push_back(name);
    return forms;
}

} // namespace

QString ShortenPathByEveryForm(const std::string& path, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const QString whole = PathToText(path);
    if (metrics.horizontalAdvance(whole) <= width) {
        return whole;
    }
    const std::vector<QString> forms = ShorterForms(path);
    for (const QString& form : forms) {
        if (metrics.horizontalAdvance(form) <= width) {
            return form;
        }
    }
    // When nothing fits, the bare name is returned, or the whole path when it has no '/', even
    // though it is too wide.
    return forms.empty() ? whole : forms.back();
}

} // namespace TestSupport
