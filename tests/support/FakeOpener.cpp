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
    // Each argument on a line of its own, each run ended by a record separator.
    const QByteArray script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
        + QFile::encodeName(m_record) + "'\nprintf '\\036' >> '" + QFile::encodeName(m_record) + "'\n";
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
