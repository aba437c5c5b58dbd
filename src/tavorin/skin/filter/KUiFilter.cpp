#include "KUiFilter.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/i18n/L10n.h>
#include <tavorin/platform/KeyboardLayouts.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/Product.h>

#include <QDomElement>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace {

struct Condition
{
    QString key;
    QString value;
    KUiFilter::CONDITION_TYPE type = KUiFilter::NotCondition;
};

Condition parseCondition(const QString &text)
{
    const bool negated = text.contains(u"!=");
    const QStringList sides = text.split(negated ? QStringLiteral("!=") : QStringLiteral("="));
    if (sides.size() != 2)
        return {};
    return {sides.first().trimmed(), sides.last().trimmed(), negated ? KUiFilter::NotEqual : KUiFilter::Equal};
}

bool holds(bool matches, KUiFilter::CONDITION_TYPE type)
{
    return type == KUiFilter::NotCondition || matches == (type == KUiFilter::Equal);
}

std::optional<QString> textOf(const QString &key)
{
    if (key == u"lang")
        return zrt::i18n::language();
    if (key == u"category")
        return zrt::product::getString("VersionName");
    // The suite's descriptions mean the desktop edition by these two, whatever it runs on.
    if (key == u"platform")
        return QStringLiteral("win32");
    if (key == u"cpuarch")
        return QStringLiteral("x86");
    if (key == u"osarch") {
        static const QString osArch = zrt::info::osArch().toLower();
        return osArch;
    }
    return std::nullopt;
}

std::optional<bool> switchOf(const QString &key)
{
    const QString name = key.mid(key.indexOf(u':') + 1).trimmed();
    if (key.startsWith(u"l10n:", Qt::CaseInsensitive))
        return zrt::l10n::getBool(name);
    if (key.startsWith(u"patent:", Qt::CaseInsensitive))
        return zrt::product::isPatentGranted(name);
    if (key.startsWith(u"support:", Qt::CaseInsensitive))
        return zrt::product::isSupported(name);
    return std::nullopt;
}

bool hasKeyboard(unsigned int language)
{
    static const auto &languages = *new QSet<unsigned int>(tavorin::platform::keyboardLanguages());
    return languages.contains(language);
}

} // namespace

bool KUiFilter::needFilter(const QDomElement &element) const
{
    return !isThroughFilter(element.attribute(QStringLiteral("filter")));
}

bool KUiFilter::isThroughFilter(const QString &filter) const
{
    const QStringList alternatives = filter.split(u'|');
    return std::ranges::any_of(alternatives, [this](const QString &each) { return isThroughFilterCond(each); });
}

bool KUiFilter::isThroughFilterCond(const QString &alternative) const
{
    for (const QString &text : alternative.split(u';')) {
        const Condition condition = parseCondition(text);
        if (condition.type == NotCondition)
            return true;
        if (!handleCondition(condition.key, condition.value, condition.type))
            return false;
    }
    return true;
}

bool KUiFilter::handleCondition(const QString &key, const QString &value, CONDITION_TYPE type) const
{
    if (const std::optional<QString> text = textOf(key))
        return dealCondition(*text, value, type);
    if (const std::optional<bool> isOn = switchOf(key))
        return dealCondition(*isOn, value, type);
    if (key == u"keyboardContains")
        return holds(hasKeyboard(value.toUInt()), type);

    qWarning("filter format error!");
    return true;
}

bool KUiFilter::dealCondition(const QString &actual, const QString &value, CONDITION_TYPE type) const
{
    const QStringList accepted = value.split(u',');
    return holds(std::ranges::any_of(accepted, [&](const QString &each) { return each.trimmed() == actual; }), type);
}

bool KUiFilter::dealCondition(const bool &actual, const QString &value, CONDITION_TYPE type) const
{
    return holds(actual == QVariant(value).toBool(), type);
}
