#include <tavorin/runtime/cache/KCacheFile_p.h>
#include <tavorin/runtime/crypto/KCrc32_p.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::uint64_t kModulus = 65521;
constexpr int kSumBits = 16;
constexpr std::size_t kLanes = 16;
/// Few enough for the sums of a lane to stay within 32 bits.
constexpr std::size_t kRowsPerBlock = 4096;

struct AdlerSums
{
    /// Takes whole rows of kLanes bytes. Each column is summed by itself, which compilers turn into vector code.
    void addRows(tavorin::Bytes rows)
    {
        std::array<std::uint32_t, kLanes> laneBytes{};
        std::array<std::uint32_t, kLanes> laneSums{};
        for (std::size_t row = 0; row < rows.size(); row += kLanes) {
            for (std::size_t lane = 0; lane < kLanes; ++lane) {
                laneBytes[lane] += rows[row + lane];
                laneSums[lane] += laneBytes[lane];
            }
        }

        // A byte counts once for each byte from it to the end: kLanes for each row from its own on, less its lane.
        ofSums += ofBytes * rows.size();
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            ofBytes += laneBytes[lane];
            ofSums += std::uint64_t{laneSums[lane]} * kLanes - std::uint64_t{laneBytes[lane]} * lane;
        }
        ofBytes %= kModulus;
        ofSums %= kModulus;
    }

    std::uint64_t ofBytes = 0;
    std::uint64_t ofSums = 0;
};

} // namespace

std::uint32_t KCacheFile::checksum(tavorin::Bytes data)
{
    TAVORIN_PERF_SCOPE("KCacheFile::checksum");
    AdlerSums sums;
    while (data.size() >= kLanes) {
        const std::size_t size = std::min(data.size() / kLanes, kRowsPerBlock) * kLanes;
        sums.addRows(data.first(size));
        data = data.subspan(size);
    }
    for (const std::uint8_t byte : data) {
        sums.ofBytes += byte;
        sums.ofSums += sums.ofBytes;
    }
    return static_cast<std::uint32_t>((sums.ofSums % kModulus) << kSumBits | sums.ofBytes % kModulus);
}

std::uint32_t KCacheFile::crcChecksum(tavorin::Bytes data)
{
    return KCrc32::calcComplemented(data);
}
