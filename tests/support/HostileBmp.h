#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace TestSupport {

struct NamedBytes {
    std::string name;
    std::string bytes;
};

// The bytes of an 8-bit run-length picture two rows high whose pixel data is the given stream.
std::string RunLengthBmp(const std::string& stream, int width = 4,
                         const std::vector<std::uint32_t>& palette = {0x000000, 0xFFFFFF});

// Bytes from a list of byte values.
std::string BytesOf(std::initializer_list<int> values);

// Files that claim to be BMP pictures but are damaged or built to harm a reader: headers
// whose fields contradict each other or the file's length (huge, zero or negative sizes,
// offsets past the end, impossible bit counts) and run-length streams that overrun the
// picture or the data. None of them is a picture.
std::vector<NamedBytes> HostileBmpFiles();

// The file of an indexed picture, EncodeBmp's bytes, whose colour count is made 0, so that its
// palette runs to as many colours as its bits can name, past the entries stored: the pixel
// data offset then lies inside that palette. gap bytes of 0x5A are put between the stored
// entries and the rows, the offset left as it is; a gap as long as the entries missing puts
// every row past the palette's end.
std::string WithPaletteImpliedPastOffset(std::string bytes, std::size_t gap);

// Writes a BMP file (1, 4 or 8 bits per pixel with a palette of black and white, or 24 or 32
// bits) whose header says width x height and makes it fileSize bytes long without storing the
// bytes past the headers (a sparse file, read as zeros), so that a test can hold a file of
// many gigabytes at no cost. Throws when the file cannot be written.
void WriteSparseBmp(const std::filesystem::path& path, int width, int height,
                    std::uintmax_t fileSize, int bitsPerPixel = 24);

// Writes the file of a BMP, EncodeBmp's bytes, with its pixel data moved to dataOffset (below
// 2^32) and the pixel data offset saying so, without storing the bytes between (a sparse file,
// read as zeros). Throws when the file cannot be written.
void WriteBmpWithPixelDataAt(const std::filesystem::path& path, std::string bytes,
                             std::uint32_t dataOffset);

} // namespace TestSupport
