#pragma once

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/Publisher.h>

#include <tavorin/plugin/KPlugin.h>

#include <QThreadPool>

namespace tavorin::test {

inline const QString kName = QStringLiteral("notes");
inline const QString kOld = QStringLiteral("1.0.0.1");
inline const QString kNew = QStringLiteral("1.0.0.2");

/// The files of a version. Between two versions, one file is the same, two differ and one has another name.
[[nodiscard]] FileTree filesOf(const QString &version);

/// The plug-in's own files in a version folder.
[[nodiscard]] FileTree contentOf(const QString &folder);

[[nodiscard]] Attribute recordOf(const ListAttributes &entry);

/// A plug-in with a pool of its own, as in another process, and a record of its signals.
class Plugin : public KPlugin
{
public:
    explicit Plugin(const ListAttributes &entry, bool allowFallback = true);

    /// Waits for the end of the load that is under way, and answers the state.
    State answer();
    State loadAndWait(unsigned int options = 0, unsigned int loadFlags = 0);

    /// Whether any process holds one of this version's locks.
    [[nodiscard]] bool isLocked() const;
    /// Waits until a fetch in the background has ended.
    void settle();

    QThreadPool &pool() { return *m_pool; }

    /// "success", "failed" and "canceled", in the order of their signals.
    QByteArrayList heard;

private:
    Plugin(const ListAttributes &entry, bool allowFallback, std::unique_ptr<QThreadPool> pool);

    const std::unique_ptr<QThreadPool> m_pool;
};

/// Another process that loads a plug-in. It says "success" or "failed", and ends with its input.
class LoadingProcess : public ChildProcess
{
public:
    explicit LoadingProcess(const ListAttributes &entry, const char *role = "loadPlugin");

    /// For a role: the entry that its arguments stand for.
    [[nodiscard]] static ListAttributes entryOf(const QStringList &arguments);
};

/// A publisher with its server, and an application that trusts it and reports every event.
class LoadFixture : public testing::Test
{
protected:
    LoadFixture();

    /// Publishes the full package of filesOf(`version`), and answers its entry.
    ListAttributes publish(const QString &version, const ListAttributes &more = {}, const QString &name = kName);
    /// Publishes and installs it, and answers its folder.
    QString install(const QString &version, const QString &name = kName);

    [[nodiscard]] static QString path(const QString &version) { return Publisher::packagePath(kName, version); }
    LoopbackServer &server() { return m_publisher.server(); }

    /// The reports since the last call, as "infotype/errorcode", and the statistics of differences, as "tried ...".
    QByteArrayList takeReports();

    Publisher m_publisher;
    TestApplication m_application;

private:
    int m_reportsTaken = 0;
};

} // namespace tavorin::test
