#include "DialogRun.h"

#include <support/Configuration.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KDravoIpcLoginCache.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/FrameSettings_p.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/SaveLocationRules_p.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

const QString kNseKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Fennick\\qpxcloud\\Nse");

TEST(SaveLocationRules, TheNewSaveLogicRestsForTheDayOfASave)
{
    const TestApplication application;
    const QString yesterday = QDate::currentDate().addDays(-1).toString();
    const struct
    {
        const char *logic; ///< "NewSaveLogic2", or none
        QString date; ///< "NewSaveLogicShowDate"
        bool enabled;
    } cases[] = {
        {nullptr, {}, true},
        {"0", {}, false},
        {"1", yesterday, true},
        {"1", QDate::currentDate().toString(), false},
        {nullptr, QDate::currentDate().toString(), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(row.logic ? row.logic : "-"), row.date));
        setFileDialogSetting(QStringLiteral("NewSaveLogic2"), row.logic ? QVariant(row.logic) : QVariant());
        setFileDialogSetting(QStringLiteral("NewSaveLogicShowDate"), row.date);
        EXPECT_EQ(isNewSaveLogicEnabled(), row.enabled);
    }

    setFileDialogSetting(QStringLiteral("NewSaveLogic2"), QStringLiteral("1"));
    setFileDialogSetting(QStringLiteral("NewSaveLogicShowDate"), yesterday);
    markNewSaveLogicDateShown();
    EXPECT_EQ(fileDialogSetting(QStringLiteral("NewSaveLogicShowDate")), QDate::currentDate().toString());
    EXPECT_FALSE(isNewSaveLogicEnabled());
}

TEST(SaveLocationRules, OnePathWhateverItsCaseAndSeparators)
{
    const struct
    {
        const char *a;
        const char *b;
        bool same;
    } cases[] = {
        {"/home/user/Docs", "/home/user/docs", true},   {"/home/user/docs/", "/home/user/docs", true},
        {"/home/user\\docs", "/home/user/docs", true},  {"/home//user/./x/../docs", "/HOME/user/docs", true},
        {"/home/user/docs", "/home/user/docs2", false}, {"/home/user/docs", "/home/docs", false},
    };
    for (const auto &row : cases)
        EXPECT_EQ(isSamePath(QString::fromUtf8(row.a), QString::fromUtf8(row.b)), row.same) << row.a << " " << row.b;
}

/// A host whose logged-in user keeps cloud documents in a folder of the scratch space.
class CloudFolderApplication : public TestApplication
{
public:
    struct Cloud : KCloudSvrProxy
    {
        bool isLogined() override { return loggedIn; }
        void getUserLoginInfo(KDravoIpcLoginCache *info) override
        {
            if (info)
                info->syncFileRootPath = root;
        }
        QString root;
        bool loggedIn = true;
    };

    KCloudSvrProxy *cloudService() override { return &cloud; }

    Cloud cloud;
};

class SaveLocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setProductValue(QStringLiteral("Product/VersionID"), 1);
        m_app = std::make_unique<CloudFolderApplication>();
        m_app->cloud.root = scratchPath(QStringLiteral("cloud"));
        QDir().mkpath(m_app->cloud.root);
        QDir().mkpath(origin());
        QDir().mkpath(elsewhere());
        FileDialogOptions &options = m_dialog.options();
        options.open = false;
        options.saveAs = true;
        options.fusedSaveLogic = true;
        m_dialog.setAppName(QStringLiteral("qpx"));
        options.filter = options.filterPairs = QStringLiteral("Document|*.docx|Template|*.qpt");
        options.initialDir = origin();
        options.initialName = QStringLiteral("report");
    }

    [[nodiscard]] static QString origin() { return scratchPath(QStringLiteral("Origin")); }
    [[nodiscard]] static QString elsewhere() { return scratchPath(QStringLiteral("elsewhere")); }

    /// Saves `name` in `folder`, with the window property "CloseByQpxCloud" when `byCloud`.
    int save(const QString &folder, const QString &name, bool byCloud = false)
    {
        return runDialog(m_dialog, [&](KFileDialogFrame &frame) {
            ASSERT_TRUE(m_dialog.browseTo(folder));
            frame.setFileNameText(name);
            if (byCloud)
                frame.setProperty(kCloseByQpxCloudProperty, true);
            QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
        });
    }

    std::unique_ptr<CloudFolderApplication> m_app;
    KFileDialogEx m_dialog;
};

TEST_F(SaveLocation, OffersTheOriginOnlyWhereTheLastSaveWentElsewhere)
{
    // The new save logic offers a button of its own.
    setFileDialogSetting(QStringLiteral("NewSaveLogic2"), QStringLiteral("0"));
    const struct
    {
        QString last;
        bool button;
    } cases[] = {
        {elsewhere(), true},
        // The same folder, written otherwise.
        {origin().toLower() + QLatin1Char('/'), false},
        {origin().replace(QLatin1Char('/'), QLatin1Char('\\')), false},
        // A folder that went away.
        {scratchPath(QStringLiteral("gone")), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.last);
        setFusionLastSaveFolder(row.last);
        bool shown = false;
        QString browsed;
        const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
            QWidget *button = frame.control(LastOriginButton);
            shown = button && button->isVisible();
            if (!shown)
                return;
            const QString picture = buildPath(QStringLiteral("screenshots/filedialog/save-origin-button.png"));
            QDir().mkpath(QFileInfo(picture).path());
            EXPECT_TRUE(frame.grab().save(picture));
            ASSERT_TRUE(m_dialog.browseTo(elsewhere()));
            QTest::mouseClick(button, Qt::LeftButton);
            browsed = m_dialog.currentFolderPath();
        });
        ASSERT_NE(result, kNoRun);
        EXPECT_EQ(shown, row.button);
        if (row.button) {
            EXPECT_EQ(browsed, origin());
        }
    }
}

TEST_F(SaveLocation, TheNewSaveLogicOffersTheWayBackToALoggedInUserUntilItIsTakenAway)
{
    m_dialog.options().fusedSaveLogic = false;
    // A run for the cloud command starts in the cloud documents and leaves the button as the new save logic made it.
    m_dialog.options().cloudCommand = true;
    const QString original = QCoreApplication::translate("KFileDialogEx", "Original file path");
    const QString lastOpen = QCoreApplication::translate("KFileDialogEx", "Last open path");
    // The origin button's text, or null without the button; `remove` takes it away once it shows.
    const auto originButton = [this](bool remove = false) {
        QString text;
        const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
            const auto *button = qobject_cast<KDrawButton *>(frame.control(LastOriginButton));
            if (!button)
                return;
            text = button->text();
            if (!remove)
                return;
            const int paneBottom = frame.control(NavigationPane)->geometry().bottom();
            m_dialog.removeLastOriginButton();
            EXPECT_EQ(frame.control(LastOriginButton), nullptr);
            EXPECT_GT(frame.control(NavigationPane)->geometry().bottom(), paneBottom);
        });
        EXPECT_NE(result, kNoRun);
        return text;
    };

    // Before the process saved anything, only a save-as leads back to the document's folder.
    m_dialog.options().saveAs = false;
    EXPECT_EQ(originButton(), QString());
    m_dialog.options().saveAs = true;
    EXPECT_EQ(originButton(true), original);
    m_app->cloud.loggedIn = false;
    EXPECT_EQ(originButton(), QString());
    m_app->cloud.loggedIn = true;

    // A save: the new save logic rests for the rest of the day; on another day the last folder opened is offered.
    m_dialog.options().cloudCommand = false;
    ASSERT_EQ(save(elsewhere(), QStringLiteral("report.docx")), KFileDialogEx::kConfirmed);
    m_dialog.options().cloudCommand = true;
    EXPECT_EQ(originButton(), QString());
    setFileDialogSetting(QStringLiteral("NewSaveLogicShowDate"), QDate::currentDate().addDays(-1).toString());
    m_dialog.options().saveAs = false;
    EXPECT_EQ(originButton(), lastOpen);
}

TEST_F(SaveLocation, ASaveRemembersItsFolderForTheNextAndEndsTheExtensionsRecord)
{
    tavorin::platform::RegistrySettings(kNseKey).setValue(QStringLiteral("QpxBrowserRecordId"), QStringLiteral("42"));
    EXPECT_TRUE(KFileDialogEx::noSaveYet());
    ASSERT_EQ(save(elsewhere(), QStringLiteral("report.docx")), KFileDialogEx::kConfirmed);
    EXPECT_EQ(fusionLastSaveFolder(), elsewhere());
    EXPECT_EQ(m_dialog.result().lastFolder, elsewhere());
    EXPECT_EQ(tavorin::platform::RegistrySettings(kNseKey).value(QStringLiteral("QpxBrowserRecordId")), QString());
    // The first save of the process, and of the day.
    EXPECT_FALSE(KFileDialogEx::noSaveYet());
    EXPECT_FALSE(isNewSaveLogicEnabled());
}

TEST_F(SaveLocation, ATemplateKeepsTheLastFolder)
{
    setFusionLastSaveFolder(elsewhere());
    m_dialog.options().filterIndex = 2;
    ASSERT_EQ(save(origin(), QStringLiteral("letter.qpt")), KFileDialogEx::kConfirmed);
    EXPECT_EQ(m_dialog.result().paths, QStringList{origin() + QStringLiteral("/letter.qpt")});
    EXPECT_EQ(fusionLastSaveFolder(), elsewhere());
}

TEST_F(SaveLocation, TheCloudExtensionClosingTheDialogClearsTheLastFolder)
{
    setFusionLastSaveFolder(elsewhere());
    ASSERT_EQ(save(origin(), QStringLiteral("report.docx"), true), KFileDialogEx::kConfirmed);
    EXPECT_EQ(fusionLastSaveFolder(), QString());
    EXPECT_EQ(m_dialog.result().lastFolder, QString());
}

TEST_F(SaveLocation, AFileInTheCloudFolderKeepsTheLastFolderText)
{
    m_dialog.options().fusedSaveLogic = false;
    ASSERT_EQ(save(m_app->cloud.root, QStringLiteral("report.docx")), KFileDialogEx::kConfirmed);
    EXPECT_EQ(m_dialog.result().paths, QStringList{m_app->cloud.root + QStringLiteral("/report.docx")});
    EXPECT_EQ(m_dialog.result().lastFolder, QString());
}

} // namespace
