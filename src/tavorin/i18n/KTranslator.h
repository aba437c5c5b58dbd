#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QMap>
#include <QReadWriteLock>
#include <QStringList>
#include <QTranslator>

namespace zrt {

/// The translations of one language, from the .qm files of any number of modules. The file loaded first answers first.
/// Load and remove files on the GUI thread; any thread may translate meanwhile.
class TAVORIN_EXPORT KTranslator : public QTranslator
{
public:
    /// Empty until appendTrans() loads a file.
    explicit KTranslator(QObject *parent = nullptr);

    /// Loads "<dir>/<module>.qm" for each module, whose name may include that ending, through the KCacheFileManager if
    /// there is one. A file that is missing or invalid is skipped; one that is there but cannot be read or is no
    /// translation file is a warning.
    void appendTrans(const QString &dir, const QStringList &modules);
    /// The name of the file of `module`: ".qm" is added unless the name has it.
    [[nodiscard]] static QString fileName(const QString &module);
    /// Unloads the files of the last appendTrans() that loaded any from `dir`.
    void removeTrans(const QString &dir);

    /// Null when no file has the text.
    [[nodiscard]] QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                                    int n = -1) const override;
    /// For a text without a context.
    [[nodiscard]] QString translate(const QString &text) const;
    /// Whether no loaded file holds a translation.
    [[nodiscard]] bool isEmpty() const override;

private:
    mutable QReadWriteLock m_lock;
    /// Children of this object.
    QList<QTranslator *> m_subTranslators;
    QMap<QString, QList<QTranslator *>> m_translatorsByDir;
};

} // namespace zrt
