#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/cache/CacheFileData.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class KCacheFileManagerPrivate;

/// Hands out the bytes of resource files. Those of the program folder come from one merged file for each application
/// and suite version, which learns them as they are asked for; all others come from disk.
///
/// A merged file does not notice that a resource has changed: whoever changes one calls removeFileCache().
/// KCoreApplication::getCacheFileManager() is the process's manager. Use it on the GUI thread.
class TAVORIN_EXPORT KCacheFileManager : public QObject
{
    Q_OBJECT

public:
    /// How long the manager keeps what a request has read.
    enum FileLifeCycle {
        Transient, ///< The content is needed for this call only.
        Persistent, ///< The first answer, even an empty one, is kept for as long as the manager lives.
    };

    /// The property of the application object that holds the manager as a `QObject *`, until aboutToQuit().
    static constexpr char kApplicationProperty[] = "__KCacheFileManager__";

    /// Opens the merged file of this application and suite version, or begins a new one.
    explicit KCacheFileManager(QObject *parent = nullptr);
    ~KCacheFileManager() override;

    /// A copy of the file's bytes; empty when it cannot be read.
    Q_INVOKABLE QByteArray getFileContent(const QString &path, FileLifeCycle lifeCycle = Transient);
    /// The file's bytes, valid for as long as the manager lives. Only a Transient answer can be `owned` by the caller.
    Q_INVOKABLE CacheFileData getFileCache(const QString &path, FileLifeCycle lifeCycle = Persistent);

    /// Whether the file is one for the merged file. `path` must be in normal form: absolute, clean and with "/".
    [[nodiscard]] static bool isEnableMerge(const QString &path);
    /// Drops a file, named in normal form, from the merged file. False when it was not in there.
    bool removeFileCache(const QString &path);

private:
    void withdraw();

    const std::unique_ptr<KCacheFileManagerPrivate> d;
};
