/*
 * Feeds arbitrary bytes to the plugin index parser and the plugin list reader. The text is read as
 * it stands first, then encrypted in place and parsed again, so that changes made to the plain
 * text reach the code behind the decryption. The list from that second pass is held against the
 * stamp read from the plain text, and its entries are turned into package folders that must lie
 * directly in the add-ons pool.
 */
#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPluginFilter_p.h>
#include <tavorin/plugin/KPluginIndexParser_p.h>
#include <tavorin/plugin/PluginList_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QDir>
#include <QFileInfo>

namespace tavorin::fuzz {

QList<QByteArray> seeds()
{
    // In the second seed the entity hides the dots: once expanded, the name is "a..." and the
    // version "1..".
    return {
        R"(<plugins version="11.1.0.1" ver="3" url="http://h/$plugin_name$_$plugin_version$.7z" exclude_dictnum="1;2">
           <!-- a --><plugin name="a.b" version="1.0.0.2" type="t" host="qpx:11.1-12;common:" fallback_version="1.0;;2"
           params="w6Q=" expired="2100-01-01 00:00:00"><content><file path="a/b"/></content></plugin></plugins>)",
        R"(<!DOCTYPE p [<!ENTITY n "..">]><PLUGINS><Plugin name="a&n;&#46;" version="1&n;" type="t" host="x"/></PLUGINS>)",
        "; index\r\n[pluginmgr]\r\nver=3\r\npackedurl=http://h/p\r\npackedmd5=00\r\nurl=a/b\r\n[]\r\n=",
    };
}

void consume(Bytes input)
{
    QByteArray text(reinterpret_cast<const char *>(input.data()), int(input.size()));
    EXPECT_FALSE(KPluginIndexParser(QString::fromLatin1(text)).reportName().contains('/'));

    const KPluginFilter filter;
    static_cast<void>(PluginList::parse(text, filter));
    // Taken before the encryption below, which overwrites the text.
    const std::optional<PluginList> stamp = PluginList::readStamp(text);
    // Damaged cipher text would hardly ever get past the padding.
    if (!zrt::KDES::encrypt(pluginkeys::cipherKey(), text))
        return;
    // Cleaned in the same way as the folders compared with it at the end.
    const QString pool = QDir::cleanPath(zrt::addonsRootPath(zrt::AddonsPool, /*create=*/false));
    const PluginList list = PluginList::parse(text, filter).value_or(PluginList());
    // The unpacker takes a package by what the manager will read.
    if (list.applicable) {
        EXPECT_TRUE(stamp && stamp->suiteVersion == list.suiteVersion && stamp->indexVersion == list.indexVersion);
    }
    for (const Attribute &entry : list.entries) {
        static_cast<void>(filter.accept(entry, /*skipHostCheck=*/false));
        // The parent is taken after cleaning, so a ".." that climbs out shows up: "/p/pool/../y"
        // becomes "/p/y", whose parent is "/p" and not "/p/pool".
        for (const QString &version : pluginVersionList(entry.fallback_version) + QStringList{entry.version})
            EXPECT_EQ(QFileInfo(QDir::cleanPath(pluginVersionFolder(entry.name, version))).path(), pool);
    }
}

} // namespace tavorin::fuzz
