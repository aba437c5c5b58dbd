#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

/// What the library and the skin centre, which downloads skins, must agree on: folders, digests and the client's name.
/// A digest is an MD5 in 32 lower-case hexadecimal digits. Use it on the GUI thread.
class TAVORIN_EXPORT KLiteuiSkinUtil
{
public:
    /// The process's one object.
    [[nodiscard]] static KLiteuiSkinUtil &getInstance();

    /// The folder of the records of downloaded skins. It is made, with the records of an older release if any.
    [[nodiscard]] QString getSkinConfigPath();
    /// The digest that this folder must have, subfolders included, for its records to be read.
    [[nodiscard]] QString getSkinConfigMd5() const;
    /// Stores that digest.
    void writeSkinConfigMd5(const QString &md5) const;

    /// The digest of the files' contents, one after the other. Those that end in ".zip" or cannot be read add nothing.
    [[nodiscard]] QString getMD5(const QStringList &files) const;
    /// The digest of a file, or of the files of a folder in the order of their paths.
    [[nodiscard]] QString getFileMd5(const QString &path, bool recursive) const;
    /// Always true in development mode.
    [[nodiscard]] bool isFileMd5Equal(const QString &path, const QString &md5, bool recursive) const;
    /// Appends the files of a folder that are not hidden. Links to folders are not followed.
    void scanDir(const QString &folder, QStringList &files, bool recursive) const;

    /// The suite's utility program, under the name that platform::nativeBinaryPath() takes.
    [[nodiscard]] QString tavmiscPath() const;
    /// The skin centre's number for this edition.
    [[nodiscard]] QString getClientType() const;
    /// The suite's version without its dots.
    [[nodiscard]] QString getClientVersion() const;

private:
    KLiteuiSkinUtil() = default;
    ~KLiteuiSkinUtil() = default;
    Q_DISABLE_COPY_MOVE(KLiteuiSkinUtil)

    QString m_configPath;
};
