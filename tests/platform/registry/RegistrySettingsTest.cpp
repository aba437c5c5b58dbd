/*
 * Checks the QSettings-like view of the registry against the raw keys below it. Values go in
 * through one side and are read through the other, which pins down both the stored form and the
 * freedom from case and separator differences. The tests then cover hostile stored text, groups,
 * the fallback from user to machine, failed writes and content types that the desktop supplies.
 * The settings and the raw key have to name the same place, once by maker and tool and once by a
 * path, for such a comparison to mean anything.
 */
#include <support/Test.h>

#include <tavorin/platform/registry/RegistrySettings.h>

#include <QColor>
#include <QDateTime>
#include <QLineF>
#include <QRect>
#include <QSize>
#include <QUuid>

#include <functional>

using namespace tavorin::platform;
using testing::IsEmpty;

TEST(RegistrySettings, ValuesComeBackAsWrittenAndTheRawKeySeesThem)
{
    const QDateTime moment(QDate(2020, 2, 29), QTime(1, 2, 3, 456));
    // Whole numbers take the smallest fitting type: -7 and 0xFFFFFFFF fit into 32 bits,
    // -5000000000 needs a Qword. Lists of strings become MultiString, and the rest is stored as
    // text. A list with empty strings is the hard case, as an empty string looks like the end of
    // the list. Text that merely looks like "@Variant(...)" has to come back as that text and not
    // as what it might encode.
    const struct
    {
        QVariant written;
        RegistryType type;
        // Null leaves the stored text unchecked; the type is compared in any case.
        const char *rawText = nullptr;
    } cases[] = {
        {-7, RegistryType::Dword},
        {0xFFFFFFFFu, RegistryType::Dword},
        {Q_INT64_C(-5000000000), RegistryType::Qword},
        {Q_UINT64_C(0xFFFFFFFFFFFFFFFF), RegistryType::Qword},
        {QStringList{"a", "", "c", ""}, RegistryType::MultiString},
        {QStringList{"one"}, RegistryType::MultiString},
        {QStringList(), RegistryType::MultiString},
        {true, RegistryType::String, "true"},
        {1.25, RegistryType::String, "1.25"},
        {QString("@home"), RegistryType::String, "@home"},
        {QByteArray("hex"), RegistryType::String, "hex"},
        {moment, RegistryType::String, "2020-02-29T01:02:03.456"},
        {QByteArray("\xFF\0z", 3), RegistryType::String},
        {QString::fromLatin1("a\0b", 3), RegistryType::String},
        {QString("@Variant(AAAAAgAAAAAB)"), RegistryType::String},
        {QVariantList{QRect(1, 2, 3, 4), "text"}, RegistryType::String},
        // Values of fixed size that have no text of their own, or none within a map.
        {QVariantMap{{"float", 1.5F},
                     {"short", QVariant::fromValue<short>(-3)},
                     {"unsigned short", QVariant::fromValue<ushort>(3)},
                     {"char", QVariant::fromValue<char>('c')},
                     {"signed char", QVariant::fromValue<signed char>(-4)},
                     {"unsigned char", QVariant::fromValue<uchar>(200)},
                     {"long", QVariant::fromValue(-6L)},
                     {"unsigned long", QVariant::fromValue(6UL)},
                     {"character", QChar(0x263A)},
                     {"uuid", QUuid("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")}},
         RegistryType::String},
        {QLine(1, 2, 3, 4), RegistryType::String},
        {QLineF(1.5, 2, 3, 4), RegistryType::String},
        {QColor(10, 20, 30, 40), RegistryType::String},
        {QVariantMap{{"colour", QColor::fromHsv(120, 50, 60)}}, RegistryType::String},
    };
    RegistrySettings settings(QSettings::UserScope, "Maker", "Tool");
    const RegistryKey raw(RegistryRoot::CurrentUser, "SOFTWARE\\maker\\tool");
    // Written as "Name", read as "name" and looked up raw as "NAME", so each case tests the
    // handling of letter case as well.
    for (const auto &[written, type, rawText] : cases) {
        SCOPED_TRACE(testing::PrintToString(written));
        settings.setValue("Name", written);
        QVariant read = settings.value("name");
        // A value such as 1.25 is stored as text, so it is turned back into the type that was
        // written before the two are compared.
        EXPECT_TRUE(read.convert(written.userType()));
        EXPECT_EQ(read, written);
        EXPECT_EQ(raw.value("NAME").value().type, type);
        if (rawText) {
            EXPECT_EQ(raw.text("NAME"), rawText);
        }
    }

    // A null string is stored as an empty one. It counts as present, so the default is not used.
    settings.setValue("name", QString());
    EXPECT_FALSE(settings.value("name", "default").isNull());
    EXPECT_EQ(settings.value("name", "default"), "");
    EXPECT_EQ(settings.value("absent", "default"), "default");
}

TEST(RegistrySettings, AStreamThatAnotherProcessWroteIsReadOnlyAsFarAsItsBytesGo)
{
    constexpr quint32 kList = QMetaType::QVariantList;
    constexpr int kDeepNesting = 200'000;
    // Builds the text form of a QVariant by hand, so that the bytes can break the rules. In this
    // stream a variant is a type number of four bytes, a null flag of one byte and then the value;
    // a list begins its value with a count of four bytes.
    const auto stream = [](const std::function<void(QDataStream &)> &write) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        write(out);
        return "@Variant(" + bytes.toBase64() + ')';
    };
    const QByteArray cases[] = {
        // A list of two thousand million elements, of which none is there.
        stream([](QDataStream &out) { out << kList << qint8(0) << quint32(0x7FFF'FFF0); }),
        // Lists in lists, deeper than any stack.
        stream([](QDataStream &out) {
            // Each level takes 9 bytes, so the whole nest has about 1.8 million. It is complete
            // down to the number at its core, and the depth is the one thing that speaks against
            // it.
            for (int level = 0; level < kDeepNesting; ++level)
                out << kList << qint8(0) << quint32(1);
            out << quint32(QMetaType::Int) << qint8(0) << qint32(1);
        }),
        // A type that only its name tells.
        stream([](QDataStream &out) { out << quint32(QMetaType::User) << qint8(0) << QByteArray("QSizePolicy"); }),
    };
    const RegistryKey raw(RegistryRoot::CurrentUser, "Software\\Maker");
    const RegistrySettings settings("HKEY_CURRENT_USER\\Software\\Maker");
    for (const QByteArray &text : cases) {
        ASSERT_TRUE(raw.setValue("name", RegistryValue::fromText(text.toStdString())));
        // A stream that is refused comes back as the plain text that was stored, not as an empty
        // or half-read value.
        EXPECT_EQ(settings.value("name"), QString::fromLatin1(text));
    }
    // A well-formed stream, nested and written through the same raw key, is still decoded. Without
    // this check, refusing all streams would pass the test.
    ASSERT_TRUE(raw.setValue(
        "name",
        RegistryValue::fromText(stream([](QDataStream &out) {
                                    out << QVariant(QVariantList{QSize(1, 2), QVariantMap{{"a", QDate(2020, 2, 29)}}});
                                }).toStdString())));
    EXPECT_EQ(settings.value("name"), QVariant(QVariantList{QSize(1, 2), QVariantMap{{"a", QDate(2020, 2, 29)}}}));
}

TEST(RegistrySettings, GroupsNestListAndGoWithRemove)
{
    RegistrySettings settings("HKEY_CURRENT_USER\\Software\\Maker");
    // Both separators are accepted, and the one at the end is dropped.
    settings.beginGroup("6.0\\Common/");
    settings.beginGroup("Sub");
    EXPECT_EQ(settings.group(), "6.0/Common/Sub");
    settings.setValue("deep\\x", 1);
    settings.endGroup();
    // "Sub" now names a value as well as a group, and "." is an ordinary name.
    for (const QString &key : QStringList{"Sub", "Other", "."})
        settings.setValue(key, 2);

    // The root's short name alone opens the whole hive, and the full path then leads to the value
    // that was written through two groups.
    EXPECT_EQ(RegistrySettings("hkcu").value("software/maker/6.0/common/sub/deep/x"), 1);
    EXPECT_EQ(settings.childKeys(), QStringList({".", "Other", "Sub"}));
    EXPECT_EQ(settings.childGroups(), QStringList({"Sub"}));

    // Takes the value "Sub" and the group of that name together, while "." in the next line
    // removes a single value and leaves "Other" alone.
    settings.remove("sub");
    settings.remove(".");
    EXPECT_EQ(settings.childKeys(), QStringList({"Other"}));
    EXPECT_FALSE(settings.contains("Sub/deep/x"));

    // An empty key stands for the current group, so all of 6.0\Common goes. The group 6.0 above it
    // stays.
    settings.remove("");
    settings.endGroup();
    EXPECT_FALSE(settings.contains("6.0/Common/Other"));
    EXPECT_EQ(settings.childGroups(), QStringList({"6.0"}));
    EXPECT_EQ(settings.status(), QSettings::NoError);
}

TEST(RegistrySettings, OnlyTheUserScopeFallsBackOnTheMachine)
{
    RegistrySettings machine(QSettings::SystemScope, "Maker", "Tool");
    machine.setValue("Both", "machine");
    machine.setValue("Shared", "machine");
    RegistrySettings user(QSettings::UserScope, "Maker", "Tool");
    user.setValue("both", "user");

    EXPECT_EQ(user.value("Both"), "user");
    EXPECT_EQ(user.value("Shared"), "machine");
    // The two scopes are merged: a name that both have is listed once, in the user's spelling.
    EXPECT_EQ(user.childKeys(), QStringList({"both", "Shared"}));
    // Opened by path, the same key has no fallback.
    EXPECT_FALSE(RegistrySettings("HKCU\\Software\\Maker\\Tool").contains("Shared"));

    // Removes the user's value alone, so the machine's shows through again.
    user.remove("Both");
    EXPECT_EQ(user.value("Both"), "machine");
}

TEST(RegistrySettings, AFailedWriteShowsInTheStatusAndLeavesNoFile)
{
    // The folder blocks the machine's file, so the first path fails on opening. The second fails
    // because no root has that name.
    std::filesystem::create_directories(registryFile(RegistryRoot::LocalMachine));
    for (const QString &path : QStringList{"HKEY_LOCAL_MACHINE\\Software", "HKEY_FOO\\Software"}) {
        RegistrySettings settings(path);
        settings.setValue("name", 1);
        EXPECT_EQ(settings.status(), QSettings::AccessError);
        // The failed value must not live on in memory either.
        EXPECT_FALSE(settings.contains("name"));
    }
    EXPECT_THAT(tavorin::test::readTree(tavorin::test::scratchPath()), IsEmpty());
}

TEST(RegistrySettings, ContentTypesComeFromTheDesktopUnlessStored)
{
    RegistrySettings png("HKEY_CLASSES_ROOT\\.PNG");
    EXPECT_EQ(png.value("Content Type"), "image/png");
    EXPECT_FALSE(png.contains("Other"));
    EXPECT_FALSE(RegistrySettings("HKCR\\.no-such-extension").contains("Content Type"));
    // What follows the dot has slashes, so it is no extension. A lookup that took it for a file
    // name could give Makefile a type.
    EXPECT_FALSE(RegistrySettings("HKCR\\/home/me/Makefile").contains("Content Type"));

    // A stored value takes precedence over the desktop's answer, whatever the case of its name.
    png.setValue("content type", "image/x-own");
    EXPECT_EQ(png.value("Content Type"), "image/x-own");
}
