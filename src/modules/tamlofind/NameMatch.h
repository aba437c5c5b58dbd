#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tavorin::tamlofind {

/// Whether a file name holds a text, ignoring case as QString::contains() does. A name is given as its bytes on disk
/// and decoded as Qt decodes file names (QFile::decodeName()), so that a name found opens again through QFile.
class NameMatch
{
public:
    explicit NameMatch(const QString &text);

    /// An empty text matches nothing.
    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }

    /// The decoded name when it holds the text, else nothing.
    [[nodiscard]] std::optional<QString> match(std::string_view name) const;

private:
    QString m_text;
    /// The text in lower case while it is ASCII: then an ASCII name is compared byte by byte, without decoding it.
    std::optional<std::string> m_asciiText;
};

} // namespace tavorin::tamlofind
