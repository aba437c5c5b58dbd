#pragma once

#include <tavorin/Export.h>

#include <QPointF>
#include <QXmlStreamReader>

#include <optional>
#include <span>
#include <vector>

namespace tavorin {

/// An element of a theme file, with its attributes and its child elements. Theme files hold no text.
///
/// It takes the place of QDomElement, which needs several times as long to parse a skin and overflows the stack on one
/// that is nested deeply enough. What is missing reads as empty or 0, so a null element needs no test.
class TAVORIN_AUTOTEST_EXPORT ThemeElement
{
public:
    /// The root element. Empty, after a warning, when the file is missing or not well-formed.
    [[nodiscard]] static std::optional<ThemeElement> readFile(const QString &path);
    [[nodiscard]] static std::optional<ThemeElement> parse(const QByteArray &xml);

    [[nodiscard]] bool isNull() const { return m_tag.isEmpty(); }
    [[nodiscard]] bool is(const char *tag) const { return m_tag == QLatin1String(tag); }
    [[nodiscard]] qint64 lineNumber() const { return m_lineNumber; }

    [[nodiscard]] bool has(const char *name) const { return m_attributes.hasAttribute(QLatin1String(name)); }
    [[nodiscard]] QStringRef view(const char *name) const { return m_attributes.value(QLatin1String(name)); }
    [[nodiscard]] QString text(const char *name) const { return view(name).toString(); }
    [[nodiscard]] bool isTrue(const char *name) const { return view(name) == QLatin1String("true"); }
    [[nodiscard]] int integer(const char *name) const { return view(name).toInt(); }
    /// Always finite.
    [[nodiscard]] double real(const char *name) const { return toReal(view(name)); }
    /// "x,y", or one number for both.
    [[nodiscard]] QPointF point(const char *name) const;

    [[nodiscard]] std::span<const ThemeElement> children() const { return m_children; }
    /// The first child with that tag and all children after it, whatever theirs.
    [[nodiscard]] std::span<const ThemeElement> childrenFrom(const char *tag) const;
    /// The first child with that tag, or a null element.
    [[nodiscard]] const ThemeElement &child(const char *tag) const;

private:
    [[nodiscard]] static double toReal(const QStringRef &text);
    void read(QXmlStreamReader &reader, int depth);

    QString m_tag;
    QXmlStreamAttributes m_attributes;
    std::vector<ThemeElement> m_children;
    qint64 m_lineNumber = 0;
};

} // namespace tavorin
