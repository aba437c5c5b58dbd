#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace tavorin::test {

/// A square image of one colour.
[[nodiscard]] QImage solidImage(int width, const QColor &color);

/// Writes an icon file with these images, in this order, or fails the test. Answers `path`.
QString writeIcoFile(const QString &path, const QList<QImage> &images);

} // namespace tavorin::test
