#pragma once

#include <tavorin/Export.h>

#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

#include <memory>

class QImageReader;

/// The engine of an icon over one icon file (".ico", or any format with several images). GUI thread only.
///
/// The first query reads only the sizes of the file's images; each image is decoded when it is first drawn and then
/// kept. A request takes the image of its width, else of the next smaller width, and nothing where no image is as
/// wide or wider, or every image is wider: a too large request gets no image rather than a blurred one. Mode and state
/// are ignored. A file that is missing or unreadable has no images, so that every size is invalid.
///
/// It draws the type icons of KFileIconProvider and the icons of KDrawHelper::loadIcoIcon().
class TAVORIN_EXPORT KFileIconEngine : public QIconEngine
{
public:
    /// The images of the icon file at `path`, read at once.
    explicit KFileIconEngine(const QString &path);
    ~KFileIconEngine() override;

    /// QIconEngine's operations, over the file's images as the class describes.
    ///@{
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] QString key() const override;
    ///@}
    /// Shares the images decoded so far, and opens the file again for the others.
    [[nodiscard]] QIconEngine *clone() const override;
    /// Answers the sizes of all images in file order, duplicates included, and the icon name, which is the file's
    /// base name.
    void virtual_hook(int id, void *data) override;

private:
    struct ImageEntry
    {
        bool read = false;
        int index = 0;
        QImage image;
    };

    KFileIconEngine(const KFileIconEngine &other);

    void ensureLoaded();
    [[nodiscard]] QSize bestSize(const QSize &size) const;
    QImage getImage(const QSize &size);

    QString m_path;
    std::unique_ptr<QImageReader> m_reader;
    /// One image for each width, the last one of that width in the file.
    QMap<int, ImageEntry> m_images;
    QList<QSize> m_sizes;
    bool m_loaded = false;
};
