#include "KxJSApiIniFileHandler.h"

#include <tavorin/jsbridge/PageFiles_p.h>

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/config/FreshIniName_p.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString kPath = QStringLiteral("path");
const QString kGroup = QStringLiteral("group");
const QString kKeys = QStringLiteral("keys");

/// One call's view of a page's INI file. QSettings would otherwise take its own copy of the file, in which a write
/// that failed leaves what it refused.
class IniSettings
{
public:
    enum Use { Read, Write };

    IniSettings(const QString &path, Use use)
        : m_name(path)
    {
        // QSettings makes the folder of the name that it is given, which here is the link's.
        if (use == Write)
            QDir().mkpath(QFileInfo(path).absolutePath());
    }

    QSettings *operator->() { return &m_settings; }
    QSettings &operator*() { return m_settings; }

private:
    const tavorin::FreshIniName m_name;
    QSettings m_settings{m_name.name(), QSettings::IniFormat};
};

Json::Value jsonArray(const QStringList &texts)
{
    Json::Value array(Json::arrayValue);
    for (const QString &text : texts)
        array.append(text.toStdString());
    return array;
}

/// Writes what `settings` changed, and tells the page why when that failed, as every answer of an error does.
void save(QSettings &settings, KxWebViewJSContext &context)
{
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        context.result["callstatus"] = "error";
        context.result["errormsg"] = "write file failed";
    }
}

/// A name of nothing but "/" is empty to QSettings, and an empty name stands for the whole group, or the whole file.
void removeEach(QSettings &settings, const QVariantList &names)
{
    for (const QVariant &name : names) {
        const QString text = name.toString();
        if (std::any_of(text.cbegin(), text.cend(), [](QChar character) { return character != u'/'; }))
            settings.remove(text);
    }
}

} // namespace

KxJSApiIniFileHandler::KxJSApiIniFileHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

void KxJSApiIniFileHandler::setValues(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    IniSettings settings(handlePath(args.value(kPath).toString()), IniSettings::Write);
    settings->beginGroup(args.value(kGroup).toString());
    const QVariantMap values = args.value(kKeys).toMap();
    for (auto value = values.begin(); value != values.end(); ++value)
        settings->setValue(value.key(), *value);
    save(*settings, context);
}

void KxJSApiIniFileHandler::getValues(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    IniSettings settings(handlePath(args.value(kPath).toString()), IniSettings::Read);
    settings->beginGroup(args.value(kGroup).toString());
    Json::Value data(Json::objectValue);
    for (const QVariant &key : args.value(kKeys).toList()) {
        const QString name = key.toString();
        data[name.toStdString()] = name.isEmpty() ? std::string() : settings->value(name).toString().toStdString();
    }
    context.result["data"] = data;
}

void KxJSApiIniFileHandler::removeValues(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    IniSettings settings(handlePath(args.value(kPath).toString()), IniSettings::Write);
    settings->beginGroup(args.value(kGroup).toString());
    removeEach(*settings, args.value(kKeys).toList());
    save(*settings, context);
}

void KxJSApiIniFileHandler::removeGroups(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    IniSettings settings(handlePath(args.value(kPath).toString()), IniSettings::Write);
    removeEach(*settings, args.value(QStringLiteral("groups")).toList());
    save(*settings, context);
}

void KxJSApiIniFileHandler::listGroups(KxWebViewJSContext &context)
{
    IniSettings settings(handlePath(parseContextArgs(context).value(kPath).toString()), IniSettings::Read);
    context.result["data"] = jsonArray(settings->childGroups());
}

void KxJSApiIniFileHandler::listKeys(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    IniSettings settings(handlePath(args.value(kPath).toString()), IniSettings::Read);
    settings->beginGroup(args.value(kGroup).toString());
    context.result["keys"] = jsonArray(settings->childKeys());
}

QString KxJSApiIniFileHandler::defaultPath()
{
    // On this platform "temp" names no folder of the user's own; the private temporary folder stands for it.
    static const QString folder =
        tavorin::platform::fromPath(tavorin::platform::folders::privateTemp()) + QStringLiteral("/kqpxinidata");
    return folder;
}

QString KxJSApiIniFileHandler::handlePath(const QString &path)
{
    return tavorin::jsbridge::resolveJsPath(path, defaultPath());
}

#include "moc_KxJSApiIniFileHandler.cpp"
