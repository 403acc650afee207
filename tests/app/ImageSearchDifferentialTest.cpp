// The two image searches against the straightforward form: every comparison run as the literal
// steps on the working views (load, equalize and measure, step the brightness, compare), over a
// generated set that holds exact and brightness-shifted copies, pairs at the edge of both
// thresholds, pictures of different sizes, 1-, 8- and 32-bit files, unreadable files and
// all-black and all-white pictures. Rows, blocks and similarity doubles must be identical.
#include "DuplicateSearchFixture.h"
#include "FindInFilesFixture.h"
#include "SampleOpening.h"

#include "PictureMatcher.h"
#include "imaging/TImageEnMView.h"

#include "BmpWriter.h"
#include "Sandbox.h"
#include "SyntheticPictures.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace MainUnit;
using TestSupport::BmpPicture;
using TestSupport::EncodeBmp;
using TestSupport::Noise;
using TestSupport::Shifted;

namespace {

// A 100 x 40 gray picture (kept as its own thumbnail) whose gray values differ from gray 100
// by `differences` in all: 4,000 pixels put the "Identical" edge, a score of exactly 9989.5,
// at a sum of 1,071.
BmpPicture GrayWithDifferences(int differences)
{
    // Each changed pixel takes up to 9 of the remaining sum. A sum of 1,071 makes 119 pixels at
    // gray 109. A sum of 1,070 makes 118 such pixels plus one at gray 108. A sum of 0 changes
    // nothing.
    BmpPicture picture = TestSupport::Filled(100, 40, 0x646464);
    // Index i * 7 visits distinct pixels, because 7 and 4,000 share no factor. The largest sum,
    // 1,072, needs only 120 of them, so no pixel is changed twice.
    for (std::size_t i = 0; differences > 0; ++i) {
        const int step = std::min(differences, 9);
        picture.pixels[i * 7 % picture.pixels.size()] =
            static_cast<std::uint32_t>(100 + step) * 0x010101U;
        differences -= step;
    }
    return picture;
}

// A smooth 100 x 40 picture with the first pixels of every fifth one turned white.
BmpPicture SmoothWithWhite(int whitePixels)
{
    BmpPicture picture = TestSupport::Filled(100, 40, 0);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const auto x = static_cast<std::uint32_t>(i % 100);
        const auto y = static_cast<std::uint32_t>(i / 100);
        // Every channel stays below 256 (red up to 139, green up to 177, blue up to 178), so no
        // value spills into the next channel.
        picture.pixels[i] = (40 + x) << 16 | (60 + 3 * y) << 8 | (90 + x / 2 + y);
    }
    for (int k = 0; k < whitePixels; ++k) {
        // Indexes k * 5 repeat only after 800 pixels, so each count used here, at most 400, turns
        // that many distinct pixels white.
        picture.pixels[static_cast<std::size_t>(k) * 5 % picture.pixels.size()] = 0xFFFFFF;
    }
    return picture;
}

BmpPicture Paletted(int bitsPerPixel)
{
    BmpPicture picture;
    picture.width = 13;
    picture.height = 9;
    picture.bitsPerPixel = bitsPerPixel;
    picture.palette = bitsPerPixel == 1 ? std::vector<std::uint32_t>{0x000000, 0xFFFFFF}
                                        : std::vector<std::uint32_t>{0x102030, 0xC0A080, 0x40F020};
    for (int i = 0; i < picture.width * picture.height; ++i) {
        // Pixels hold palette indexes, not colours: runs of three pixels take index 0, 1 (and 2 at
        // 8 bits) in turn. At 1 bit per pixel, a row of 13 pixels is not a whole number of bytes.
        picture.pixels.push_back(static_cast<std::uint32_t>((i / 3) % (bitsPerPixel == 1 ? 2 : 3)));
    }
    return picture;
}

BmpPicture WithAlpha()
{
    BmpPicture picture = TestSupport::Filled(10, 10, 0xFF336699);
    picture.bitsPerPixel = 32;
    // The alpha byte differs between pixels: 0xFF for most, zero for pixel 0 and 0x80 for pixel 7.
    picture.pixels[0] = 0x00FFFFFF;
    picture.pixels[7] = 0x80102030;
    return picture;
}

// The generated set, in walk order.
std::vector<std::pair<std::string, std::string>> GeneratedSet()
{
    // The fixed seed makes every call return the same bytes. The duplicate test relies on this
    // when it calls the function again to count the files.
    std::mt19937 random(20240611);
    const BmpPicture a = Noise(random, 20, 15);
    const BmpPicture b = Noise(random, 16, 16);
    BmpPicture square = Noise(random, 100, 100);
    // The crop keeps the first 60 of the square's 100 rows, at the same width.
    BmpPicture cropped = square;
    cropped.height = 60;
    cropped.pixels.resize(100 * 60);
    // Positions matter. 0 to 12 are the noise pictures, their copies and shifts, the flat
    // pictures, and the square with its crop. 13 to 16 are the gray edge cases and 17 to 22 the
    // smooth ones. 23 to 28 are pairs of the 1-bit, 8-bit and alpha pictures. The two unreadable
    // files follow, and the sample search picks 0, 13, 17 and 23.
    std::vector<BmpPicture> pictures = {a,
                                        a,
                                        Shifted(a, 12),
                                        Shifted(a, -20),
                                        Shifted(a, 40),
                                        b,
                                        b,
                                        Shifted(b, 8),
                                        TestSupport::Filled(10, 10, 0x000000),
                                        TestSupport::Filled(10, 10, 0xFFFFFF),
                                        TestSupport::Filled(7, 5, 0x000000),
                                        square,
                                        cropped};
    for (const int differences : {0, 1070, 1071, 1072}) {
        pictures.push_back(GrayWithDifferences(differences));
    }
    for (const int white : {0, 240, 280, 320, 360, 400}) {
        pictures.push_back(SmoothWithWhite(white));
    }
    for (const BmpPicture& picture : {Paletted(1), Paletted(8), WithAlpha()}) {
        pictures.push_back(picture);
        pictures.push_back(picture);
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (const BmpPicture& picture : pictures) {
        // Three-digit numbers from 100 on keep name order the same as list order, and both q names
        // sort after every p name.
        files.emplace_back("p" + std::to_string(100 + files.size()) + ".bmp", EncodeBmp(picture));
    }
    files.emplace_back("q0.bmp", "not a picture");
    files.emplace_back("q1.bmp", "BM broken");
    return files;
}

std::int64_t ThresholdOf(bool similar)
{
    return similar ? SimilarThreshold : IdenticalThreshold;
}

// The similarity of every pair of thumbnails of the last image search, reference i and
// candidate j > i, each as the literal steps on the working views give it.
std::vector<std::vector<double>> SimilaritiesOnTheViews(TMainForm& form, bool similar)
{
    const std::size_t n = FoundPaths->size();
    // Only the upper triangle is filled; the diagonal and every entry with j < i stay 0.
    std::vector<std::vector<double>> similarities(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        // As in the search, the reference is prepared once for all its candidates.
        form.LoadThumbnailIntoView(form.ImageEnView3, static_cast<int>(i));
        if (similar) {
            form.EqualizeAndMeasure(form.ImageEnView3, ReferenceMeanColor, ReferenceBrightness);
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            form.LoadThumbnailIntoView(form.ImageEnView4, static_cast<int>(j));
            if (similar) {
                form.EqualizeAndMeasure(form.ImageEnView4, CandidateMeanColor, CandidateBrightness);
                form.MatchBrightness(false);
            }
            form.CompareViews();
            // Every CompareViews overwrites LastSimilarity, so the search's own value must be read
            // before this replay runs.
            similarities[i][j] = LastSimilarity;
        }
    }
    return similarities;
}

// One listed row as text: the path, the similarity column and the block column, compared as a
// whole through the defaulted ==.
struct ImageRow {
    std::string path;
    QString similarity;
    QString block;
    bool operator==(const ImageRow&) const = default;
};

// Lets gtest print a readable row in failure messages.
void PrintTo(const ImageRow& row, std::ostream* out)
{
    *out << row.path << " " << row.similarity.toStdString() << " #" << row.block.toStdString();
}

std::vector<ImageRow> ListedRows(TMainForm& form)
{
    std::vector<ImageRow> rows;
    for (int row = 0; row < form.ListView1->ListItemCount(); ++row) {
        // Columns 3 and 4 hold the similarity and the block.
        rows.push_back({form.ListView1->ItemCaption(row), form.ListView1->ColumnText(row, 3),
                        form.ListView1->ColumnText(row, 4)});
    }
    return rows;
}

} // namespace

class DuplicateImagesDifferentialTest : public DuplicateSearchTest {};

TEST_F(DuplicateImagesDifferentialTest, RowsBlocksAndSimilaritiesAreThoseOfTheStepsOnTheViews)
{
    // An empty tree, then the generated files added in list order.
    MakeTree({});
    for (const auto& [name, bytes] : GeneratedSet()) {
        tree->add(name, bytes);
    }
    for (const bool similar : {false, true}) {
        SCOPED_TRACE(similar ? "Similar" : "Identical");
        // Index 0 is the Identical strength, 1 is Similar.
        form().rg_ImagesDuplicate->setItemIndex(similar ? 1 : 0);
        Search(ByImages);
        const std::vector<ImageRow> listed = ListedRows(form());
        // The block count and last similarity are taken now, because the replay below calls
        // CompareViews again and changes LastSimilarity.
        const int blocks = BlockCount;
        const double lastSimilarity = LastSimilarity;
        const std::size_t n = FoundPaths->size();
        // The unreadable files are found too: every generated file must be among the searched
        // paths.
        ASSERT_EQ(n, GeneratedSet().size());

        const auto expected = SimilaritiesOnTheViews(form(), similar);
        // The matcher gets each thumbnail from the form by index. Its doubles must equal those of
        // the replay exactly, not only within a tolerance.
        TPictureMatcher matcher(similar, ThresholdOf(similar), n,
                                [this](std::size_t k) { return form().ThumbnailPicture(k); });
        int matches = 0;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                EXPECT_EQ(matcher.Similarity(i, j), expected[i][j]) << i << " " << j;
                const bool match = SimilarityScore(expected[i][j]) >= ThresholdOf(similar);
                EXPECT_EQ(matcher.Matches(i, j), match) << i << " " << j;
                matches += match ? 1 : 0;
            }
        }
        // More than five matching pairs keep the check from passing on a set where almost nothing
        // matches.
        EXPECT_GT(matches, 5);

        // The grouping, on the similarities of the steps on the views.
        std::vector<int> blockOf(n, 0);
        std::vector<ImageRow> rows;
        int blockCount = 0;
        double last = 0.0;
        // Each picture not yet in a block is the reference for every later picture not yet in a
        // block, and once placed, a picture never takes part again. For example, with 0 and 1
        // identical, 0 opens block 1, 1 joins it, and 1 is later skipped as a reference.
        for (std::size_t i = 0; i < n; ++i) {
            if (blockOf[i] != 0) {
                continue;
            }
            bool open = false;
            for (std::size_t j = i + 1; j < n; ++j) {
                if (blockOf[j] != 0) {
                    continue;
                }
                // last follows every pair compared, matching or not. Pairs skipped above are never
                // compared, so they leave it unchanged.
                last = expected[i][j];
                if (SimilarityScore(last) < ThresholdOf(similar)) {
                    continue;
                }
                const QString percent = QString::number(SimilarityPercent(last));
                // The reference row is added only at its first match and shows that match's
                // percent; each candidate row shows its own percent.
                if (!open) {
                    ++blockCount;
                    rows.push_back({(*FoundPaths)[i], percent, QString::number(blockCount)});
                    open = true;
                }
                blockOf[j] = blockCount;
                rows.push_back({(*FoundPaths)[j], percent, QString::number(blockCount)});
            }
        }
        EXPECT_EQ(listed, rows);
        EXPECT_EQ(blocks, blockCount);
        EXPECT_EQ(lastSimilarity, last);
    }
}

class FindBySampleDifferentialTest : public FindInFilesTest {};

TEST_F(FindBySampleDifferentialTest, RowsAndSimilaritiesAreThoseOfTheStepsOnTheViews)
{
    const auto files = GeneratedSet();
    for (const auto& [name, bytes] : files) {
        tree.add(name, bytes);
    }
    chooseType(BySampleImage);
    // Samples: a noise picture, the "Identical" edge, the smooth picture and a 1-bit one.
    for (const std::size_t sample :
         {std::size_t{0}, std::size_t{13}, std::size_t{17}, std::size_t{23}}) {
        TestSupport::SandboxTree sampleFolder;
        // The sample is copied into a folder of its own, outside the searched tree, while the tree
        // still holds a file with the same bytes.
        sampleFolder.add("sample.bmp", files[sample].second);
        OpenSample(form(), sampleFolder.path("sample.bmp"));
        chooseFolder(tree.root().string());
        for (const bool similar : {false, true}) {
            SCOPED_TRACE(std::to_string(sample) + (similar ? " Similar" : " Identical"));
            form().rg_FindImages->setItemIndex(similar ? 1 : 0);
            search();
            const std::vector<ImageRow> listed = ListedRows(form());
            const double lastSimilarity = LastSimilarity;

            std::vector<ImageRow> rows;
            double last = 0.0;
            for (std::size_t i = 0; i < FoundPaths->size(); ++i) {
                // Unlike in the duplicate replay, the reference is copied afresh from ImageEnView1
                // for each candidate. Equalizing and brightness matching therefore always start
                // from the sample as opened.
                AssignFromTBitmap(form().ImageEnView3->ViewIEBitmap(),
                                  form().ImageEnView1->ViewTBitmap());
                if (similar) {
                    form().EqualizeAndMeasure(form().ImageEnView3, ReferenceMeanColor,
                                              ReferenceBrightness);
                }
                form().ImageEnView4->FillWithBackground();
                form().LoadThumbnailIntoView(form().ImageEnView4, static_cast<int>(i));
                if (similar) {
                    form().EqualizeAndMeasure(form().ImageEnView4, CandidateMeanColor,
                                              CandidateBrightness);
                    // Here MatchBrightness gets true, where the duplicate replay passes false.
                    form().MatchBrightness(true);
                }
                form().CompareViews();
                last = LastSimilarity;
                if (SimilarityScore(last) >= ThresholdOf(similar)) {
                    rows.push_back(
                        {(*FoundPaths)[i], QString::number(SimilarityPercent(last)) + " %", "-"});
                }
            }
            // The tree holds the sample's own bytes, and each sample and strength must list at
            // least one row.
            EXPECT_FALSE(rows.empty());
            EXPECT_EQ(listed, rows);
            EXPECT_EQ(lastSimilarity, last);
        }
    }
}
