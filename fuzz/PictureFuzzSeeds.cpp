// Writes the starting corpus of the picture fuzz target into the folder given as the one
// argument: small BMP files of every bit depth, stored from the bottom and from the top, the
// damaged and hostile files the loader must refuse, and small pictures of the other formats
// whose decoders are planned and fed here: a GIF whose frame is to be restored, an icon
// holding a PNG, a progressive JPEG and an XPM.
#include "BmpWriter.h"
#include "GifAndIconFiles.h"
#include "HostileBmp.h"

#include <QImage>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const int bits : {1, 4, 8, 24, 32}) {
        for (const bool topDown : {false, true}) {
            TestSupport::BmpPicture picture = TestSupport::Filled(5, 3, 0);
            picture.bitsPerPixel = bits;
            picture.topDown = topDown;
            if (bits <= 8) {
                picture.palette = {0x000000, 0xFFFFFF};
            }
            for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
                picture.pixels[i] = bits <= 8 ? static_cast<std::uint32_t>(i % 2)
                                              : static_cast<std::uint32_t>(0x80102030U * (i + 1));
            }
            TestSupport::WriteBmp(folder + "/seed-" + std::to_string(bits) +
                                      (topDown ? "-top.bmp" : "-bottom.bmp"),
                                  picture);
        }
    }
    QImage small(5, 3, QImage::Format_RGB32);
    small.fill(0x336699);
    const TestSupport::NamedBytes others[] = {
        {"gif", TestSupport::GifBytes({6, 4, 2, 1, 3, 2, false, 3})},
        {"icon", TestSupport::IconWithPng(TestSupport::PngBytes(small), 5, 3)},
        {"jpeg", TestSupport::JpegBytes(small, true)},
        {"xpm", "/* XPM */\nstatic char *p[] = {\n\"2 2 2 1\",\n\"a c #ff0000\",\n\"b c None\",\n"
                "\"ab\",\n\"ba\"};\n"},
    };
    for (const auto& file : others) {
        std::ofstream out(folder + "/seed-" + file.name + ".bmp", std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    }
    int number = 0;
    for (const auto& file : TestSupport::HostileBmpFiles()) {
        std::ofstream out(folder + "/hostile-" + std::to_string(++number) + ".bmp",
                          std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    }
    return 0;
}
