#pragma once

#include <QString>
#include <QStringList>

namespace tavorin::test {

/// Puts a program named `name` (by default the desktop's opener) first on the PATH for the rest of the test. Each run
/// appends its arguments to a record, read by calls().
class FakeOpener
{
public:
    explicit FakeOpener(const QString &name = QStringLiteral("xdg-open"));

    /// The argument lists of the runs so far, oldest first; waits a little for the first.
    [[nodiscard]] QList<QStringList> calls() const;

private:
    QString m_record;
};

} // namespace tavorin::test
