#pragma once

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/skin/KSkin.h>

#include <QPainter>
#include <QStyleOption>

namespace tavorin::test {

/// A picture as text: rows with a letter for each pixel, separated by spaces. The letters are r, g, b, k for black and
/// w; "." is clear, and "?" any other colour.
[[nodiscard]] QString sketchOf(const QImage &image);
[[nodiscard]] QImage imageOf(const QString &sketch);

[[nodiscard]] QImage paint(const QSize &size, const std::function<void(QPainter *)> &draw);
[[nodiscard]] QStyleOption optionIn(QStyle::State state);

/// Adds the items to a class of the skin's theme.
void define(KLiteSkin &skin, const QString &themeClass, const QString &items);
[[nodiscard]] QString color(const QString &name, const QString &value);
[[nodiscard]] QString hint(const QString &name, int value);
[[nodiscard]] QString image(const QString &name, const QString &sketch);
/// A gradient that is `value` throughout.
[[nodiscard]] QString gradient(const QString &name, const QString &value);

/// A current skin with an empty theme.
class PaintingTest : public testing::Test
{
protected:
    /// A new class with these items.
    QString classOf(const QString &items);

    TestApplication application;
    KSkin skin;

private:
    int m_classCount = 0;
};

} // namespace tavorin::test
