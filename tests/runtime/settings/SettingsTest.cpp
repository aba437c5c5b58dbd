#include <support/LogCapture.h>
#include <support/Test.h>

#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/runtime/settings/KUWPSettings.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QCoreApplication>

#include <utility>

using namespace tavorin::platform;
namespace settings = zrt::settings;

namespace {

const RegistryKey kProductKey(RegistryRoot::CurrentUser, "Software\\Fennick\\Office");

QString lastWarning;

} // namespace

TEST(Settings, TheApplicationStoreComesBeforeTheProductStore)
{
    zrt::init("Fennick", "Office", "6.0", "vcs");
    const QString key = "6.0/Common/WindowCount";
    EXPECT_EQ(settings::queryString(key, "default"), "default");
    EXPECT_TRUE(settings::queryStringList(key).isEmpty());

    settings::setValue(key, QString("product"), true);
    EXPECT_EQ(settings::queryString(key, "default"), "product");
    EXPECT_EQ(KCommonSettings().value("windowcount"), "product");

    settings::setValue(key, QString("own"), false);
    EXPECT_EQ(settings::queryString(key, "default"), "own");
    EXPECT_EQ(kProductKey.subKey("vcs\\6.0\\Common").text("WindowCount"), "own");

    settings::setValue(key, QString(), false);
    EXPECT_EQ(settings::queryString(key, "default"), "");

    settings::setValue(key, QStringList{"de_DE", "en_US"}, false);
    EXPECT_EQ(settings::queryStringList(key), QStringList({"de_DE", "en_US"}));
}

TEST(Settings, WithoutAnApplicationNameItsWritesAreDropped)
{
    zrt::init("Fennick", "Office", "6.0", "");
    settings::setValue("name", QString("dropped"), false);
    EXPECT_FALSE(kProductKey.exists());
}

TEST(Settings, BeforeTheApplicationObjectNothingIsReadOrWrittenAndTheCallIsNamed)
{
    const tavorin::test::LogCapture log;
    static QStringList printed;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { printed += text; });
    settings::setValue("early", QString("1"), true);
    settings::setValue("own", QString("1"), false);
    EXPECT_EQ(settings::queryString("early", "default"), "default");
    qInstallMessageHandler(previous);

    EXPECT_FALSE(RegistryKey(RegistryRoot::CurrentUser, "Software").exists());
    EXPECT_TRUE(RegistryKey(RegistryRoot::CurrentUser, "").valueNames().empty());
    ASSERT_EQ(printed.size(), 3);
    EXPECT_THAT(printed[0].toStdString(), testing::HasSubstr(R"(zrt::settings::setValue("early") was called before)"));
    // A write into the application's own store needs its name too, which the application object gives.
    EXPECT_THAT(printed[1].toStdString(), testing::HasSubstr(R"(zrt::settings::setValue("own") was called before)"));
    EXPECT_THAT(printed[2].toStdString(), testing::HasSubstr(R"(zrt::settings::queryString("early"))"));

    // The log takes its name from the application, so it hears of the misuse when there is one.
    int argc = 0;
    const QCoreApplication application(argc, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.contains("Warning", R"(zrt::settings::setValue("early") was called before)")) << log.text();
}

TEST(Settings, AScopeQueryConvertsEveryType)
{
    const struct
    {
        RegistryValue stored;
        QVariant expected;
        QString warning = {};
    } cases[] = {
        {RegistryValue::fromDword(7), 7},
        {{RegistryType::DwordBigEndian, {7, 0, 0, 0}}, 7},
        {RegistryValue::fromQword(-1), Q_INT64_C(-1)},
        {RegistryValue::fromText(""), QString("")},
        {{RegistryType::ExpandString, RegistryValue::fromText("%HOME%").bytes}, QString("%HOME%")},
        {{RegistryType::Binary, {'a', 0, 0, 0, 'b', 0, 'c'}}, QString::fromLatin1("a\0b", 3)},
        {{RegistryType::Untyped, {}}, QString("")},
        {RegistryValue::fromTextList({"a", "b"}), {}, "zrt::setting not support REG_MULTI_SZ"},
        {{RegistryType{6}, {1}}, {}, "QSettings: Unknown data 6 type in Windows registry"},
    };
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { lastWarning = text; });
    for (const auto &[stored, expected, warning] : cases) {
        SCOPED_TRACE(static_cast<int>(stored.type));
        ASSERT_TRUE(RegistryKey(RegistryRoot::LocalMachine, "Software\\X").setValue("name", stored));
        const QVariant value = settings::queryValue(QSettings::SystemScope, "Software\\X", "name", "default");
        EXPECT_EQ(value, expected);
        EXPECT_EQ(value.userType(), expected.userType());
        EXPECT_EQ(std::exchange(lastWarning, {}), warning);
    }

    EXPECT_EQ(settings::queryString(QSettings::UserScope, "Software\\X", "name", "default"), "default");
    settings::setValue(QSettings::UserScope, "Software\\X", "name", 2052);
    EXPECT_EQ(settings::queryString(QSettings::UserScope, "Software\\X", "name", "default"), "2052");
}

TEST(Settings, TheUwpStoreIsAnIniFileOutsideTheRegistry)
{
    zrt::init("Fennick", "Office", "6.0", "vcs");
    zrt::KUWPCommonSettings().setValue("infoGUID", "abc");

    EXPECT_EQ(tavorin::test::readFile(zrt::dirs::officeDataInFennickData(false) + "/uwp.dat"),
              "[Fennick]\nOffice\\6.0\\Common\\infoGUID=abc\n");
    EXPECT_FALSE(kProductKey.exists());
}
