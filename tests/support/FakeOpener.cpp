#include "FakeOpener.h"

#include <support/Sandbox.h>
#include <support/TestFiles.h>
#include <support/Wait.h>

#include <QDir>
#include <QFile>

namespace tavorin::test {
namespace {

constexpr char kRecordSeparator = '\x1e';

} // namespace

FakeOpener::FakeOpener(const QString &name)
    : m_record(scratchPath(QStringLiteral("opener-%1.calls").arg(name)))
{
    const QString folder = scratchPath(QStringLiteral("opener-bin"));
    // Each argument on a line of its own, each run ended by a record separator. A run appends its record in one
    // write, so that runs at the same time do not mix their lines.
    const QByteArray script = "#!/bin/sh\nrecord=\nfor a in \"$@\"; do record=\"$record$a\n\"; done\n"
                              "printf '%s\\036' \"$record\" >> '"
        + QFile::encodeName(m_record) + "'\n";
    const QString program = writeFile(folder + u'/' + name, script);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder) + ':' + qgetenv("PATH"));
}

QList<QStringList> FakeOpener::calls() const
{
    const auto record = [this] {
        QFile file(m_record);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    (void)waitFor([&] { return record().contains(kRecordSeparator); });
    QList<QByteArray> runs = record().split(kRecordSeparator);
    runs.removeLast(); // what a run still under way has written
    QList<QStringList> calls;
    for (const QByteArray &run : runs) {
        QStringList arguments = QString::fromLocal8Bit(run).split(u'\n');
        arguments.removeLast();
        calls.append(arguments);
    }
    return calls;
}

} // namespace tavorin::test
