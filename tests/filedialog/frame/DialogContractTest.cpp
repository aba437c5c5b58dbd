#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/comm/services/KDravoIpcLoginCache.h>
#include <tavorin/filedialog/frame/FrameSettings_p.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

using namespace tavorin::filedialog;

namespace {

/// A dialog and its window, which hands the messages that it gets to the dialog, as outside components send them.
class DialogContract : public testing::Test
{
protected:
    qintptr send(quint32 message, quintptr wParam = 0, qintptr lParam = 0)
    {
        return sendDialogMessage(&frame, message, wParam, lParam);
    }

    tavorin::test::TestApplication application;
    KFileDialogEx dialog;
    KFileDialogFrame frame{&dialog, nullptr};
};

} // namespace

TEST_F(DialogContract, AnswersTheFlagsAndStates)
{
    EXPECT_EQ(send(FDM_QUERYFLAG), 1);
    dialog.options().cloudState = 0;
    EXPECT_EQ(send(FDM_QUERYFLAG), 2);
    // Never activated, no cloud page.
    EXPECT_EQ(send(FDM_QUERYACTIVE), 0);
    EXPECT_EQ(send(FDM_QUERYCLOUDPAGE), 0);
    // A team place needs a cloud; an open dialog has none in any case.
    EXPECT_EQ(send(FDM_TEAMLOCATION, reinterpret_cast<quintptr>("12@5")), -1);
    EXPECT_EQ(send(FDM_TEAMLOCATION, 0), -1);
}

TEST_F(DialogContract, CollectsAPairOfResultsAndSkipsMissingTexts)
{
    const char16_t path[] = u"团队文档\\a.docx";
    EXPECT_EQ(send(FDM_CLOUDRESULTPAIR, reinterpret_cast<quintptr>("file-id-1"), reinterpret_cast<qintptr>(path)), 0);
    EXPECT_EQ(dialog.result().cloudResults, QStringList({QString::fromUtf16(path), "file-id-1"}));
    send(FDM_CLOUDRESULTPAIR, 0, 0);
    EXPECT_EQ(dialog.result().cloudResults.size(), 2);
}

TEST_F(DialogContract, MatchesNoRecordWithoutText)
{
    EXPECT_EQ(send(FDM_MATCHRECORD, 0), 0);
    EXPECT_EQ(send(FDM_MATCHRECORD, reinterpret_cast<quintptr>("Desktop")), 0);
}

TEST_F(DialogContract, SavesTheEmptyListOfHostControls)
{
    setFileDialogSetting(QStringLiteral("CustomCtrlsInfo"), QStringLiteral("\"a\"=\"b\""));
    EXPECT_EQ(send(FDM_SAVECUSTOMCTRLS), 0);
    const QString stored = fileDialogSetting(QStringLiteral("CustomCtrlsInfo"));
    EXPECT_FALSE(stored.isNull());
    EXPECT_EQ(stored, "");
}

TEST_F(DialogContract, LeavesMessagesThatAreNotItsOwnUnaccepted)
{
    KDialogMessageEvent message(FDM_BUTTONSTATE, 0, 0);
    QCoreApplication::sendEvent(&frame, &message);
    EXPECT_FALSE(message.isAccepted());
    KDialogMessageEvent query(FDM_QUERYFLAG, 0, 0);
    QCoreApplication::sendEvent(&frame, &query);
    EXPECT_TRUE(query.isAccepted());
}

namespace {

/// A host whose cloud service, when it has one, reports a login with a roaming mode.
class CloudHost : public tavorin::test::TestApplication
{
public:
    struct Cloud : KCloudSvrProxy
    {
        bool isLogined() override { return loggedIn; }
        void getUserLoginInfo(KDravoIpcLoginCache *info) override { info->roamingMode = roamingMode; }
        bool loggedIn = false;
        QString roamingMode;
    };

    KCloudSvrProxy *cloudService() override { return hasCloud ? &cloud : nullptr; }

    bool hasCloud = false;
    Cloud cloud;
};

} // namespace

TEST(DialogCloudMode, IsNotAutomaticUnlessALoginRoamsByItself)
{
    CloudHost host;
    KFileDialogEx dialog;
    const struct
    {
        bool hasCloud;
        bool loggedIn;
        QString roamingMode;
        bool notAuto;
    } cases[] = {
        {false, true, "manual", false}, {true, false, "auto", true}, {true, true, "auto", false},
        {true, true, "manual", true},   {true, true, "", true},
    };
    for (const auto &entry : cases) {
        host.hasCloud = entry.hasCloud;
        host.cloud.loggedIn = entry.loggedIn;
        host.cloud.roamingMode = entry.roamingMode;
        EXPECT_EQ(dialog.cloudModeIsNotAuto(), entry.notAuto)
            << entry.hasCloud << entry.loggedIn << entry.roamingMode.toStdString();
    }
}
