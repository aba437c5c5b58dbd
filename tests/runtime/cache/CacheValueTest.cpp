#include <support/HostileCacheValues.h>
#include <support/Test.h>

#include <tavorin/runtime/cache/CacheValue_p.h>

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QUrl>

#include <thread>

using namespace tavorin;

namespace {

/// As deep as the reader takes lists in lists.
constexpr int kDeepestNesting = 16;

QImage picture()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(1, 1, Qt::transparent);
    return image;
}

QIcon icon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(picture()), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(picture().mirrored()), QIcon::Disabled, QIcon::On);
    return icon;
}

/// What an icon shows, in each mode and state that it was given.
QList<QImage> looksOf(const QIcon &icon)
{
    return {icon.pixmap(picture().size(), QIcon::Normal).toImage(),
            icon.pixmap(picture().size(), QIcon::Disabled, QIcon::On).toImage()};
}

class CacheValue : public testing::Test
{
protected:
    int m_argumentCount = 0;
    QGuiApplication m_app{m_argumentCount, nullptr};
};

} // namespace

TEST_F(CacheValue, ReadsWhatQtWritesOfEachTypeThatItReads)
{
    const QMap<QString, QVariant> values{
        {"null", QVariant()},
        {"bool", true},
        {"int", -7},
        {"uint", 7U},
        {"long long", Q_INT64_C(-1) << 40},
        {"unsigned long long", Q_UINT64_C(1) << 63},
        {"double", 2.5},
        {"string", QString("\u4e2d")},
        {"null string", QString()},
        {"byte array", QByteArray("\0\1", 2)},
        {"string list", QStringList{"a", ""}},
        {"nested lists", QVariantList{1, QVariantList{QSize(16, 16), QByteArray("x")}}},
        {"map", QVariantMap{{"k", 1}, {"l", QVariantMap{{"m", "n"}}}}},
        {"hash", QVariantHash{{"k", "v"}}},
        {"date", QDate(2024, 2, 29)},
        {"time", QTime(13, 14, 15, 16)},
        {"date and time", QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC)},
        {"url", QUrl("https://example.org/a?b#c")},
        {"rect", QRect(1, 2, 3, 4)},
        {"rectf", QRectF(1.5, 2, 3, 4)},
        {"size", QSize(16, 32)},
        {"sizef", QSizeF(1.5, 2)},
        {"point", QPoint(-1, 2)},
        {"pointf", QPointF(-1.5, 2)},
        {"image", picture()},
        {"null image", QImage()},
    };
    for (auto value = values.begin(); value != values.end(); ++value) {
        SCOPED_TRACE(value.key());
        const std::optional<QVariant> read = cachevalue::read(cachevalue::write(value.value()));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->userType(), value.value().userType());
        EXPECT_EQ(*read, value.value());
    }

    const std::optional<QVariant> pixmap = cachevalue::read(cachevalue::write(QPixmap::fromImage(picture())));
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->value<QPixmap>().toImage().convertToFormat(picture().format()), picture());

    const std::optional<QVariant> icon = cachevalue::read(cachevalue::write(::icon()));
    ASSERT_TRUE(icon);
    EXPECT_EQ(looksOf(icon->value<QIcon>()), looksOf(::icon()));
    EXPECT_TRUE(cachevalue::read(cachevalue::write(QIcon())).value().value<QIcon>().isNull());
}

TEST_F(CacheValue, HostileValuesReadAsMissing)
{
    const QMap<QString, QByteArray> values = test::hostileCacheValues();
    for (auto value = values.begin(); value != values.end(); ++value) {
        SCOPED_TRACE(value.key());
        auto refusal = cachevalue::Refusal::NeedsGuiThread;
        EXPECT_FALSE(cachevalue::read(value.value(), &refusal));
        EXPECT_EQ(refusal, cachevalue::Refusal::Damaged);
    }
    // Each within the bounds that the reader sets.
    EXPECT_TRUE(cachevalue::read(test::iconValue(test::pngFile(1, 1), QIcon::Selected)));
    QVariant nested = 1;
    for (int depth = 0; depth < kDeepestNesting; ++depth)
        nested = QVariantList{nested};
    EXPECT_TRUE(cachevalue::read(cachevalue::write(nested)));
    EXPECT_FALSE(cachevalue::read(cachevalue::write(QVariantList{nested})));
}

TEST_F(CacheValue, TellsWhatItWouldReadWithoutDecodingPictures)
{
    const QList<QVariant> readable{7, QVariantList{picture(), QVariantMap{{"k", QStringList{"v"}}}}, icon()};
    for (const QVariant &value : readable)
        EXPECT_TRUE(cachevalue::isReadable(cachevalue::write(value))) << value.typeName();

    // Qt writes each, but reads them back in its own way or not at all.
    constexpr int kLargestSide = 4096;
    QImage large(kLargestSide + 1, kLargestSide, QImage::Format_Mono);
    large.fill(0);
    const QList<QVariant> unreadable{QBrush(Qt::red), QVariantList{1, QVariantList{QBrush()}}, large, 1.5F};
    for (const QVariant &value : unreadable)
        EXPECT_FALSE(cachevalue::isReadable(cachevalue::write(value))) << value.typeName();

    const QMap<QString, QByteArray> values = test::hostileCacheValues();
    for (auto value = values.begin(); value != values.end(); ++value)
        EXPECT_FALSE(cachevalue::isReadable(value.value())) << qPrintable(value.key());
}

TEST_F(CacheValue, PixmapsOnlyOnTheApplicationsThread)
{
    const QByteArray icon = cachevalue::write(::icon());
    const QByteArray image = cachevalue::write(picture());
    QByteArray damagedIcon = icon;
    damagedIcon.chop(1);
    std::optional<QVariant> iconElsewhere;
    std::optional<QVariant> imageElsewhere;
    auto refusal = cachevalue::Refusal::Damaged;
    auto damagedRefusal = cachevalue::Refusal::NeedsGuiThread;
    std::thread([&] {
        iconElsewhere = cachevalue::read(icon, &refusal);
        imageElsewhere = cachevalue::read(image);
        static_cast<void>(cachevalue::read(damagedIcon, &damagedRefusal));
    }).join();
    EXPECT_FALSE(iconElsewhere);
    EXPECT_EQ(refusal, cachevalue::Refusal::NeedsGuiThread);
    EXPECT_EQ(damagedRefusal, cachevalue::Refusal::Damaged);
    EXPECT_EQ(imageElsewhere, QVariant(picture()));
    EXPECT_TRUE(cachevalue::read(icon));
}
