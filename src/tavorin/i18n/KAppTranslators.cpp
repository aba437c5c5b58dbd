#include "KAppTranslators.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/i18n/KTranslator.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>

#include <tavorin/runtime/log/Log_p.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using tavorin::platform::withForwardSlashes;

namespace zrt {
namespace {

/// Whether a language of any of the roots has the file. The user's languages need not: a module is written in one
/// language, for which it has no pack.
bool hasLanguagePack(const QStringList &roots, const QString &file)
{
    return std::ranges::any_of(roots, [&](const QString &root) {
        const QDir folder(root);
        const QStringList languages = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return std::ranges::any_of(languages, [&](const QString &language) {
            return QFileInfo::exists(folder.filePath(language) + u'/' + file);
        });
    });
}

} // namespace

KAppTranslators::KAppTranslators(QObject *parent)
    : QObject(parent)
{
}

KAppTranslators::~KAppTranslators()
{
    reset();
}

bool KAppTranslators::setup(const QStringList &modules)
{
    if (m_installed)
        return true;

    // The application asks the translator that was installed last first.
    const QStringList languages = i18n::languages();
    for (auto language = languages.crbegin(); language != languages.crend(); ++language) {
        const QString folder = dirs::language(*language);
        if (folder.isEmpty())
            continue;
        // Only the neutral and the edition's packs are named without being found, and the installation ships them.
        if (!QFileInfo(folder).isDir()) {
            tavorin::logAndPrintWarning(
                "KAppTranslators",
                QStringLiteral("KCoreApplication::setupTranslators: the language pack %1 is missing, so the texts "
                               "that it translates show their source ids")
                    .arg(folder));
        }
        auto *translator = new KTranslator(this);
        translator->appendTrans(folder, modules);
        QCoreApplication::installTranslator(translator);
        m_translatorsByLang.insert(*language, translator);
    }
    m_installed = true;

    // The translators stay installed for the modules that were found, and for skins to add theirs to.
    const QStringList roots = dirs::mui();
    for (const QString &module : modules) {
        if (!hasLanguagePack(roots, KTranslator::fileName(module))) {
            tavorin::logAndPrintWarning(
                "KAppTranslators",
                QStringLiteral("KCoreApplication::setupTranslators: no language pack in %1 has the "
                               "module \"%2\", so its texts stay untranslated")
                    .arg(roots.join(QStringLiteral(", ")), module));
        }
    }
    return true;
}

void KAppTranslators::reset()
{
    const auto translators = std::exchange(m_translatorsByLang, {});
    for (KTranslator *translator : translators) {
        // As the application's child, this object outlives its list of translators.
        if (QCoreApplication::instance())
            QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_installed = false;
}

void KAppTranslators::installTranslation(const QString &dir, const QStringList &modules)
{
    const QString root = withForwardSlashes(dir);
    if (root.isEmpty() || root == u"/")
        return;
    for (auto entry = m_translatorsByLang.cbegin(); entry != m_translatorsByLang.cend(); ++entry)
        entry.value()->appendTrans(root + entry.key(), modules);
}

void KAppTranslators::uninstallTranslation(const QString &dir)
{
    for (auto entry = m_translatorsByLang.cbegin(); entry != m_translatorsByLang.cend(); ++entry)
        entry.value()->removeTrans(withForwardSlashes(dir) + entry.key());
}

KTranslator *KAppTranslators::tranlator(const QString &lang) const
{
    return m_translatorsByLang.value(lang);
}

} // namespace zrt
