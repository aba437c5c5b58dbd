#include "Bzip2Reader_p.h"

#include <tavorin/plugin/PluginLog_p.h>

#include <QLibrary>

#include <algorithm>
#include <atomic>
#include <climits>

namespace tavorin {

namespace {

const QString kBzip2SoVersion = QStringLiteral("1.0");

template<typename Function>
bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

/// Only a binary patch needs bzip2, so it is loaded by the first reader rather than by every start.
const Bzip2Library *bzip2()
{
    static const std::optional<Bzip2Library> functions = loadBzip2(QStringLiteral("bz2"));
    return functions ? &*functions : nullptr;
}

} // namespace

std::optional<Bzip2Library> loadBzip2(const QString &name)
{
    // It stays loaded once it is: a library object that ends does not unload its library.
    QLibrary library(name, kBzip2SoVersion);
    Bzip2Library loaded;
    if (library.load() && resolve(library, "BZ2_bzDecompressInit", loaded.decompressInit)
        && resolve(library, "BZ2_bzDecompress", loaded.decompress)
        && resolve(library, "BZ2_bzDecompressEnd", loaded.decompressEnd))
        return loaded;
    static std::atomic<bool> warned = false;
    if (!warned.exchange(true))
        pluginlog::warning(
            "applyBinaryPatch cannot load the bzip2 library %1 (version %2), so every binary patch fails: %3", name,
            kBzip2SoVersion, library.errorString());
    return std::nullopt;
}

Bzip2Reader::Bzip2Reader(Bytes compressed)
    : m_library(bzip2())
    , m_status(m_library ? m_library->decompressInit(&m_stream, /* verbosity */ 0, /* small */ 0) : BZ_CONFIG_ERROR)
{
    m_stream.next_in = const_cast<char *>(asChars(compressed).data());
    m_stream.avail_in = static_cast<unsigned>(std::min<std::size_t>(compressed.size(), UINT_MAX));
}

Bzip2Reader::~Bzip2Reader()
{
    if (m_library)
        m_library->decompressEnd(&m_stream);
}

bool Bzip2Reader::read(MutableBytes buffer)
{
    m_stream.next_out = reinterpret_cast<char *>(buffer.data());
    m_stream.avail_out = static_cast<unsigned>(buffer.size());
    // It has all of its input, so one call goes as far as it ever will.
    if (m_status == BZ_OK)
        m_status = m_library->decompress(&m_stream);
    return m_stream.avail_out == 0 && (m_status == BZ_OK || m_status == BZ_STREAM_END);
}

} // namespace tavorin
