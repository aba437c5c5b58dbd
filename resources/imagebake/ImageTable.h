#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

/// One bitmap that the build makes from an SVG source, as one line of the image table names it.
struct ImageJob
{
    enum class Place { Plain, Scaled, Icons };

    QString name; ///< File name, variant already filled in ("openbtn_qpx.png").
    QString source; ///< SVG file, relative to the table's folder.
    QSize frame; ///< One frame in design pixels (PNG, GIF).
    QList<int> iconSizes; ///< The square sizes of an ICO file.
    int frames = 1; ///< Frames side by side in the source: states of a strip, or the steps of an animation.
    int frameDelayMs = 0; ///< GIF only.
    Place place = Place::Plain;
    QColor accent; ///< The colour that replaces the designs' blue, for a variant of one application.
};

/// Reads the image table: lines "name source size frames place", "tag"/"app" lines that name the variants, and
/// comment lines that start with "#". A name with "{tag}" or "{app}" stands for one image per variant. On an error,
/// `error` says where.
[[nodiscard]] std::optional<QList<ImageJob>> readImageTable(const QString &path, QString *error);

/// The designs' blue and its two shades; every variant replaces them with its own.
inline constexpr QRgb kDesignAccent = qRgb(0x59, 0x82, 0xB8);
