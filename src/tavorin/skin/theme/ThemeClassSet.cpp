/*
 * Keeps theme classes by name and carries them between theme files and memory. read() finds or
 * makes a class through obtain(), lets it take its items and then links it to its base by a plain
 * pointer into the same map. Because of these links remove() clears them before it erases, and
 * read() refuses a circle, which would make a walk along the bases endless. toXml() goes the other
 * way.
 */
#include "ThemeClassSet_p.h"

#include <QDebug>

namespace tavorin {
namespace {

bool inherits(const KThemeClass *themeClass, const KThemeClass &ancestor)
{
    while (themeClass && themeClass != &ancestor)
        themeClass = themeClass->base;
    return themeClass != nullptr;
}

} // namespace

KThemeClass *ThemeClassSet::find(const QString &className)
{
    // The overlay is empty for most users, and is asked first at every look-up.
    const auto found = isEmpty() ? m_classes.end() : m_classes.find(className);
    return found == m_classes.end() ? nullptr : &found->second;
}

KThemeClass &ThemeClassSet::obtain(const QString &className, const QStringList &imageFolders)
{
    const auto [entry, isNew] = m_classes.try_emplace(className);
    if (isNew)
        entry->second.searchPaths = imageFolders;
    return entry->second;
}

// For a name that is not in the set, `removed` is null, so the loop changes nothing and erase()
// finds nothing.
void ThemeClassSet::remove(const QString &className)
{
    const KThemeClass *removed = find(className);
    for (auto &[name, themeClass] : m_classes) {
        if (themeClass.base == removed)
            themeClass.base = nullptr;
    }
    m_classes.erase(className);
}

void ThemeClassSet::read(const ThemeElement &root, const QStringList &imageFolders,
                         KThemeClass::PrivateItems privateItems)
{
    for (const ThemeElement &style : root.child("theme").childrenFrom("style")) {
        const QString className = style.text("class");
        const QString baseName = style.text("base");
        // Looked up before obtain() makes the class, so a new class that names itself gets no
        // base.
        KThemeClass *base = baseName.isEmpty() ? nullptr : find(baseName);
        const bool isNew = !find(className);

        KThemeClass &themeClass = obtain(className, imageFolders);
        themeClass.readItems(style, imageFolders, privateItems);
        // With B based on A, a later style that bases A on B finds A on the chain of B, and A
        // keeps its old link. A class made just now cannot be on a chain yet. An unknown or
        // missing base leaves the old link too.
        if (!isNew && inherits(base, themeClass))
            qWarning() << "KAppTheme: XML: class would be its own base:" << className;
        else if (base)
            themeClass.base = base;
    }
}

QByteArray ThemeClassSet::toXml()
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeProcessingInstruction("xml", R"(version="1.0" encoding="utf-8")");
    writer.writeStartElement("shell");
    writer.writeAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    writer.writeStartElement("theme");
    for (auto &[name, themeClass] : m_classes) {
        if (themeClass.savesNothing())
            continue;
        writer.writeStartElement("style");
        writer.writeAttribute("class", name);
        themeClass.saveItems(writer);
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    // The formatting puts a line break before the declaration, where XML allows none.
    return xml.trimmed() + '\n';
}

} // namespace tavorin
