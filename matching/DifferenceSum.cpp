/*
 * Sums the absolute differences of two gray planes over a top-left rectangle. A choice made once,
 * while static objects are built, sends every call either to an AVX2 path or to a loop over single
 * bytes, and both give the same exact sum. The AVX2 path reads each row 32 bytes at a time and
 * blanks the bytes past the width with a mask, relying on the zero padding of the plane's rows.
 */
#include "DifferenceSum.h"

#include <cstdlib>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

std::uint64_t DifferenceSumPortable(const TGrayPlane& first, const TGrayPlane& second, int width,
                                    int height)
{
    std::uint64_t sum = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* a = first.Row(y);
        const std::uint8_t* b = second.Row(y);
        // A row adds at most 255 x width, so the 32-bit row sum holds rows up to about 16.8
        // million pixels; the total is 64-bit.
        std::uint32_t rowSum = 0;
        for (int x = 0; x < width; ++x)
            rowSum += static_cast<std::uint32_t>(std::abs(a[x] - b[x]));
        sum += rowSum;
    }
    return sum;
}

#if defined(__x86_64__)

namespace {

// Keeps the first n of 32 bytes, n = 0..32.
struct TByteMasks {
    // Thirty-two 0xFF bytes followed by 32 zeros, so 32 bytes read from offset 32 - n start with n
    // 0xFF bytes. For example, n = 5 reads from offset 27: bytes 27..31 are 0xFF, then come 27
    // zeros.
    alignas(32) std::uint8_t bytes[64];
    TByteMasks()
    {
        for (int i = 0; i < 64; ++i)
            bytes[i] = i < 32 ? 0xFF : 0;
    }
};

__attribute__((target("avx2"))) std::uint64_t
DifferenceSumAvx2(const TGrayPlane& first, const TGrayPlane& second, int width, int height)
{
    static const TByteMasks masks;
    const int wholeSteps = width / 32;
    const int rest = width % 32;
    // When rest is 0 this mask is all zeros and is never used.
    const __m256i restMask =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(masks.bytes + 32 - rest));
    __m256i sums = _mm256_setzero_si256();
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const __m256i*>(first.Row(y));
        const auto* b = reinterpret_cast<const __m256i*>(second.Row(y));
        for (int step = 0; step < wholeSteps; ++step)
            sums = _mm256_add_epi64(
                sums, _mm256_sad_epu8(_mm256_loadu_si256(a + step), _mm256_loadu_si256(b + step)));
        if (rest != 0) {
            // Rows are padded to whole steps, so the last step stays inside both rows.
            const __m256i lastA = _mm256_and_si256(_mm256_loadu_si256(a + wholeSteps), restMask);
            const __m256i lastB = _mm256_and_si256(_mm256_loadu_si256(b + wholeSteps), restMask);
            sums = _mm256_add_epi64(sums, _mm256_sad_epu8(lastA, lastB));
        }
    }
    alignas(32) std::uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

bool ProcessorHasAvx2()
{
    // Detection may not have run yet when static objects are made.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

// Worked out once, while static objects are made, so every call takes the same path.
const bool hasAvx2 = ProcessorHasAvx2();

} // namespace

std::uint64_t DifferenceSum(const TGrayPlane& first, const TGrayPlane& second, int width,
                            int height)
{
    return hasAvx2 ? DifferenceSumAvx2(first, second, width, height)
                   : DifferenceSumPortable(first, second, width, height);
}

#else

std::uint64_t DifferenceSum(const TGrayPlane& first, const TGrayPlane& second, int width,
                            int height)
{
    return DifferenceSumPortable(first, second, width, height);
}

#endif
