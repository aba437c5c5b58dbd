#pragma once

#include <tavorin/Export.h>

#include <QString>

#include <array>

/// A version of four numbers, ordered number by number.
class TAVORIN_AUTOTEST_EXPORT KPluginVersion
{
public:
    /// Anything but four numbers with dots between them gives 0.0.0.0 and an empty text(). Each number keeps its low
    /// 16 bits.
    explicit KPluginVersion(const QString &text = {});

    /// As it was given, and safe to use in a path or an address.
    [[nodiscard]] const QString &text() const { return m_text; }

    [[nodiscard]] bool operator<(const KPluginVersion &other) const { return m_numbers < other.m_numbers; }
    [[nodiscard]] bool operator==(const KPluginVersion &other) const { return m_numbers == other.m_numbers; }

private:
    std::array<quint16, 4> m_numbers = {};
    QString m_text;
};
