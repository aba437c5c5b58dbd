#pragma once

#include <pluginpkg/7z/Encoders.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavorin::test {

struct ArchivedFile
{
    QString name;
    QByteArray content;
    quint32 attributes = 0;
};

struct Coder
{
    QByteArray method; ///< In hexadecimal.
    QByteArray properties;
    int inStreams = 1;
};

/// One solid block, with every field open to damage.
struct Block
{
    QList<ArchivedFile> files;
    QList<Coder> coders;
    QList<quint64> wiring; ///< The bind pairs, then the in-streams of the pack streams if there are several.
    QByteArrayList packStreams;
    QList<quint64> unpackSizes;
};

[[nodiscard]] Block makeBlock(const QList<ArchivedFile> &files, Packing packing, const PackOptions &options = {});

/// Has one main coder of each kind.
[[nodiscard]] Block makeBcj2Block(const ArchivedFile &file);

[[nodiscard]] QByteArray buildArchive(const QList<Block> &blocks);

/// An archive whose one entry is a folder.
[[nodiscard]] QByteArray archiveOfFolder(const QString &name);

/// An archive with a true signature header around any header at all.
[[nodiscard]] QByteArray wrapHeader(const QByteArray &header, const QByteArray &packStreams = {});

/// Makes the two CRCs of the signature header true again, as far as the archive is long enough for that.
[[nodiscard]] QByteArray withRepairedCrcs(QByteArray archive);

/// Packs the named entries of a folder with bsdtar.
[[nodiscard]] QByteArray packWithBsdtar(const QString &folder, const QStringList &names, const QString &method);

} // namespace tavorin::test
