#pragma once

#include <support/patch/Differ.h>

#include <QByteArray>

namespace tavorin::test {

/// The pieces of a "BSDIFF40" patch.
struct BinaryPatch
{
    [[nodiscard]] static BinaryPatch make(const QByteArray &oldFile, const QByteArray &newFile);
    [[nodiscard]] static QByteArray compress(Bytes bytes);

    [[nodiscard]] QByteArray serialized() const;

    /// Each is a bzip2 stream.
    QByteArray control;
    QByteArray difference;
    QByteArray extra;
    std::int64_t newSize = 0;
};

} // namespace tavorin::test
