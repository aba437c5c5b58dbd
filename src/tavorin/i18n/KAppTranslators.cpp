#include "KAppTranslators.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/i18n/KTranslator.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>

#include <tavorin/runtime/log/Log_p.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using tavorin::platform::withForwardSlashes;

namespace zrt {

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
    QStringList folders;
    for (auto language = languages.crbegin(); language != languages.crend(); ++language) {
        const QString folder = dirs::language(*language);
        if (folder.isEmpty())
            continue;
        auto *translator = new KTranslator(this);
        translator->appendTrans(folder, modules);
        QCoreApplication::installTranslator(translator);
        m_translatorsByLang.insert(*language, translator);
        folders.prepend(folder);
    }
    m_installed = true;

    // The translators stay installed for the modules that were found, and for skins to add theirs to.
    for (const QString &module : modules) {
        const QString file = KTranslator::fileName(module);
        if (std::ranges::none_of(folders,
                                 [&](const QString &folder) { return QFileInfo::exists(folder + u'/' + file); }))
            tavorin::logAndPrintWarning(
                "KAppTranslators",
                QStringLiteral("KCoreApplication::setupTranslators: no language pack has the module "
                               "\"%1\" (%2 in %3), so its texts stay untranslated")
                    .arg(module, file,
                         folders.isEmpty() ? QStringLiteral("no language folder")
                                           : folders.join(QStringLiteral(", "))));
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
