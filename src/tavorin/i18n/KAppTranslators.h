#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QObject>
#include <QStringList>

namespace zrt {

class KTranslator;

/// The application's translators: one for each of i18n::languages() that has a folder, asked in that order.
/// KCoreApplication::translator() is the process's own. Use it on the GUI thread.
class TAVORIN_EXPORT KAppTranslators : public QObject
{
public:
    /// Installs nothing before setup().
    explicit KAppTranslators(QObject *parent = nullptr);
    ~KAppTranslators() override;

    /// Installs the translators, with the files of `modules` from the language packs. Does nothing when they are
    /// installed already. Always true: a text without a translation shows as it is.
    bool setup(const QStringList &modules);
    /// Whether setup() has installed the translators and reset() has not undone it.
    [[nodiscard]] bool isInstalled() const { return m_installed; }
    /// Undoes setup().
    void reset();

    /// After setup(), adds the files of `modules` from "<dir><language>". `dir` ends with a separator.
    void installTranslation(const QString &dir, const QStringList &modules);
    /// Undoes the last installTranslation() of `dir`.
    void uninstallTranslation(const QString &dir);

    /// Null when `lang` has no translator. The suite's modules link against this spelling.
    [[nodiscard]] KTranslator *tranlator(const QString &lang) const;

private:
    /// Children of this object.
    QMap<QString, KTranslator *> m_translatorsByLang;
    bool m_installed = false;
};

} // namespace zrt
