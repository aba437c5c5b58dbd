#include "ReadAhead.h"

#include <tavorin/platform/File.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace tavorin::platform {
namespace {

/// The most that one request reads.
constexpr std::uint64_t kRequestSize = 10 << 20;
/// Requests that run at once; a larger file is read in groups of them, one group after the other.
constexpr std::size_t kRequestsAtOnce = 64;
/// What a request reads in one call, into a buffer of its own that nobody looks at: a request needs no buffer of its
/// full size, since the system's cache is what it fills.
constexpr std::size_t kReadSize = 256 << 10;

struct Request
{
    std::uint64_t offset;
    std::uint64_t length;
};

/// Runs on a thread of its own, which must not throw.
bool readRange(int descriptor, Request request) noexcept
{
    try {
        const auto scratch = std::make_unique_for_overwrite<char[]>(kReadSize);
        std::uint64_t done = 0;
        while (done < request.length) {
            const std::size_t size = std::min<std::uint64_t>(kReadSize, request.length - done);
            const ssize_t count = ::pread(descriptor, scratch.get(), size, off_t(request.offset + done));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return false;
            if (count == 0)
                break; // The file has become shorter meanwhile: what is there has been read.
            done += std::uint64_t(count);
        }
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace

bool readAhead(const std::filesystem::path &path)
{
    const auto file = File::open(path, File::Mode::Read);
    const std::uint64_t size = file ? file->size().value_or(0) : 0;
    try {
        std::vector<Request> requests;
        for (std::uint64_t offset = 0; offset < size; offset += kRequestSize)
            requests.push_back({offset, std::min(kRequestSize, size - offset)});

        // One flag for each request, so that no two threads write the same object. A request that did not start
        // keeps its false.
        std::vector<unsigned char> succeeded(requests.size(), false);
        std::vector<std::thread> group;
        group.reserve(std::min(kRequestsAtOnce, requests.size()));
        for (std::size_t first = 0; first < requests.size(); first += kRequestsAtOnce) {
            const std::size_t end = std::min(requests.size(), first + kRequestsAtOnce);
            for (std::size_t index = first; index < end; ++index) {
                // Without a thread to spare, the others still read what they can.
                try {
                    group.emplace_back(
                        [&, index] { succeeded[index] = readRange(file->descriptor(), requests[index]); });
                } catch (const std::system_error &) {
                } catch (const std::bad_alloc &) {
                }
            }
            for (std::thread &thread : group)
                thread.join();
            group.clear();
        }
        return !requests.empty() && std::ranges::all_of(succeeded, [](unsigned char ok) { return ok != 0; });
    } catch (const std::bad_alloc &) {
        return false; // Before any thread started: a read-ahead is worth no more than the memory it needs.
    }
}

} // namespace tavorin::platform
