#pragma once

#include <QMetaType>

/// The bytes of a file, handed out without a copy. The empty value stands for a file that is empty or unreadable.
struct CacheFileData
{
    /// The first byte; null for the empty value.
    const char *data = nullptr;
    /// The number of bytes.
    int size = 0;
    /// The bytes are a block of their own, which the receiver frees with `delete[]`. Otherwise they are only lent.
    bool owned = false;
};

Q_DECLARE_METATYPE(CacheFileData)
