#pragma once

#include <QImage>
#include <QStringList>

#include <optional>

class QXmlStreamWriter;

/// An image of a theme. Its file is searched for once and read once, and the last scaled copy is kept.
class KThemeImageItem
{
public:
    KThemeImageItem(const QString &href, const QStringList &searchPaths);

    [[nodiscard]] const QStringList &searchPaths() const { return m_searchPaths; }

    /// The file: from the first folder that has it, where a subfolder of one of the user's languages comes first; else
    /// from the compiled resources; else the name as written.
    [[nodiscard]] const QString &path();
    [[nodiscard]] const QImage &image();
    /// An SVG file is rendered at that size instead of scaled.
    [[nodiscard]] const QImage &scaledImage(QSize size, Qt::AspectRatioMode mode);

    void write(QXmlStreamWriter &writer, const QString &name) const;

private:
    [[nodiscard]] QString findFile() const;

    QString m_href;
    QStringList m_searchPaths;

    std::optional<QString> m_path;
    QImage m_image;
    QImage m_scaledImage;
    QSize m_scaledSize;
    Qt::AspectRatioMode m_scaledMode = Qt::IgnoreAspectRatio;
};
