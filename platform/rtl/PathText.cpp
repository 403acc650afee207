/*
 * Helpers that work on paths as raw bytes, with Qt's file-name encoding used only to turn paths
 * into screen text and back.
 */
#include "rtl/PathText.h"

#include <QFile>

std::string WithTrailingSeparator(const std::string& folder)
{
    // An empty folder becomes "/".
    if (!folder.empty() && folder.back() == '/') {
        return folder;
    }
    return folder + '/';
}

std::string FileNameOfPath(const std::string& path)
{
    const std::size_t separator = path.rfind('/');
    // A path with no separator is all file name.
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string ExtensionOfPath(const std::string& path)
{
    // Searching for either byte finds the last dot only when no separator follows it: "a.b/c"
    // gives "", and "c.tar.gz" gives ".gz".
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') {
        return {};
    }
    return path.substr(dot);
}

std::string AsciiLowerCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

QString PathToText(const std::string& path)
{
    return QFile::decodeName(
        QByteArray::fromRawData(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromText(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}
