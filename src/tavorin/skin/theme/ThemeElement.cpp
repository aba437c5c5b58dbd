/*
 * Parses a theme file into a tree of elements that stays in memory, so that callers can look
 * things up in any order. readFile() fetches the bytes, parse() drives the stream reader, and
 * read() calls itself for each child. An error at any depth stops the whole recursion through the
 * reader's error state, and parse() then discards the partial tree.
 */
#include "ThemeElement_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/platform/Files.h>
#include <tavorin/runtime/cache/KCacheFileManager.h>

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace tavorin {
namespace {

// The grammar itself is five levels deep.
constexpr int kDeepestLevel = 64;

} // namespace

std::optional<ThemeElement> ThemeElement::readFile(const QString &path)
{
    if (const KCoreApplication *application = KCoreApplication::instance())
        return parse(application->getCacheFileManager()->getFileContent(path));
    return parse(platform::readFile(path).value_or(QByteArray()));
}

std::optional<ThemeElement> ThemeElement::parse(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    // Names keep their prefix as written, and a prefix that was never declared is no error.
    reader.setNamespaceProcessing(false);

    ThemeElement root;
    if (reader.readNextStartElement())
        root.read(reader, 0);
    // Reads on past the root element, so that an error after it, such as a second root, is found
    // too.
    while (!reader.atEnd())
        reader.readNext();

    if (reader.hasError()) {
        qWarning() << "KDomDocument:" << reader.lineNumber() << ":" << reader.errorString();
        return std::nullopt;
    }
    return root;
}

// Without a comma the index is -1: left(-1) and mid(0) both give the whole text, so "5" becomes
// (5, 5), while "0,1" becomes (0, 1).
QPointF ThemeElement::point(const char *name) const
{
    const QStringRef text = view(name);
    const int comma = text.indexOf(u',');
    return {toReal(text.left(comma)), toReal(text.mid(comma + 1))};
}

std::span<const ThemeElement> ThemeElement::childrenFrom(const char *tag) const
{
    return {std::ranges::find_if(m_children, [tag](const ThemeElement &child) { return child.is(tag); }),
            m_children.end()};
}

const ThemeElement &ThemeElement::child(const char *tag) const
{
    static const ThemeElement null;
    const auto candidates = childrenFrom(tag);
    return candidates.empty() ? null : candidates.front();
}

double ThemeElement::toReal(const QStringRef &text)
{
    // Text that is no number gives 0 already, but "inf" and "nan" do parse.
    const double number = text.toDouble();
    return std::isfinite(number) ? number : 0;
}

void ThemeElement::read(QXmlStreamReader &reader, int depth)
{
    m_tag = reader.qualifiedName().toString();
    m_attributes = reader.attributes();
    m_lineNumber = reader.lineNumber();
    // The root has depth 0, so depth 64 still passes and 65 fails. The limit bounds the recursion
    // here and in the destructor.
    if (depth > kDeepestLevel)
        reader.raiseError("Elements are nested too deeply.");
    // The child is read to its end before the next one is added, so the growing vector cannot move
    // it meanwhile.
    while (!reader.hasError() && reader.readNextStartElement())
        m_children.emplace_back().read(reader, depth + 1);
}

} // namespace tavorin
