#include "../frame/DialogRun.h"

#include <diag/usage/Records.h>

#include <support/BuildPaths.h>
#include <support/OwnDisplay.h>
#include <support/Sandbox.h>
#include <support/Test.h>

#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/controls/KTooltipCtrl.h>
#include <tavorin/filedialog/frame/IFileDialogHostEx.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/NavigationRules_p.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

using namespace tavorin::filedialog;
using namespace tavorin::test;
using tavorin::platform::RegistrySettings;

namespace {

/// How rows() shows a separator.
constexpr int kSeparator = 0;

const QString kSecurityPair = QStringLiteral("QPX Online Security Document Format (*.qpxs)|*.qpxs");
const QString kUserCenter = QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\usercenter\)");

void logIn(const QString &user)
{
    RegistrySettings(QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\userinfo)"))
        .setValue(QStringLiteral("userid"), user);
}

/// The host: the switches of the teams it knows, and what the dialog handed it at a save.
class TeamHost : public IFileDialogHostEx
{
public:
    bool queryTeamSwitches(qint64 teamId, QMap<QString, qint64> *switches) override
    {
        queried.append(teamId);
        if (!teams.contains(teamId))
            return false;
        *switches = teams.value(teamId);
        return true;
    }
    void setSecureSaveSettings(const QMap<QString, qint64> &switches) override
    {
        handed.append(QStringLiteral("settings"));
        handedSwitches = switches;
    }
    void clearSecureSaveSettings() override { handed.append(QStringLiteral("clear")); }
    void setSecureSave(bool teamSecure, qint64 teamId, qint64 secondId) override
    {
        handed.append(QStringLiteral("secure %1 %2 %3").arg(int(teamSecure)).arg(teamId).arg(secondId));
    }

    QMap<qint64, QMap<QString, qint64>> teams;
    QList<qint64> queried;
    QStringList handed;
    QMap<QString, qint64> handedSwitches;
};

const QMap<QString, qint64> kSecureTeam = {{QStringLiteral("switch_state"), 1}};

/// Where a picture of the dialog is saved, to be looked at.
QString screenshotPath(const QString &name)
{
    const QString path = buildPath(QStringLiteral("screenshots/filedialog/%1.png").arg(name));
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

/// The pane's rows by id, a separator as kSeparator.
QList<int> rows(const KNameSpaceList *pane)
{
    QList<int> ids;
    for (int i = 0; i < pane->itemCount(); ++i)
        ids.append(pane->itemKind(i) == KNameSpaceList::Separator ? kSeparator : pane->itemId(i));
    return ids;
}

QStringList typeTexts(const KFileDialogFrame &frame)
{
    QStringList texts;
    for (int i = 0; i < frame.typeBox()->count(); ++i)
        texts.append(frame.typeBox()->itemText(i));
    return texts;
}

qintptr send(KFileDialogFrame &frame, quint32 message, const void *wParam, const void *lParam = nullptr)
{
    return sendDialogMessage(&frame, message, reinterpret_cast<quintptr>(wParam), reinterpret_cast<qintptr>(lParam));
}

/// The values of each usage event of the "Cloud Sync" box posted so far.
std::vector<std::string> syncEvents()
{
    QJsonArray sync;
    for (const QJsonValue record : spooledRecords()) {
        if (record.toObject().value(QStringLiteral("event")).toString() == QLatin1String("tav_savefiledialog_sync"))
            sync.append(record);
    }
    return column(sync, QStringLiteral("values"));
}

/// Save dialogs of a host that has teams, in a folder of their own, with a cloud service.
class CloudAccount : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(scratchPath("out")));
        ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("Documents")));
        host.teams.insert(12, kSecureTeam);
        // The new save logic would start a logged-in user's save in the cloud documents, not in the folder given.
        RegistrySettings(QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\common\FileDialog)"))
            .setValue(QStringLiteral("NewSaveLogic2"), QStringLiteral("0"));
    }

    /// A dialog for the next run: one run each.
    KFileDialogEx &fresh()
    {
        dialog = std::make_unique<KFileDialogEx>();
        FileDialogOptions &options = dialog->options();
        options.open = false;
        options.title = QStringLiteral("另存为");
        options.initialDir = scratchPath("out");
        options.initialName = QStringLiteral("report.docx");
        options.filterPairs = QStringLiteral("Word|*.docx|PDF|*.pdf");
        options.securityFilterPairs = kSecurityPair;
        options.host = &host;
        return *dialog;
    }

    // The mouse moves over the window.
    OwnDisplay display;
    CloudApplication application;
    TeamHost host;
    std::unique_ptr<KFileDialogEx> dialog;
};

} // namespace

TEST_F(CloudAccount, ATeamsSecurityRuleIsAppliedOncePerTeam)
{
    host.teams.insert(14, {{QStringLiteral("switch_state"), 0}});
    const struct
    {
        const char *ids;
        qintptr answer;
        int queries;
        int types;
        const char *name;
    } steps[] = {
        // A secure team leaves the security type alone, and the name follows it.
        {"12@5", 0, 1, 1, "report.qpxs"},
        // The same team again is not asked for, nor is no team.
        {"12@5", -1, 1, 1, "report.qpxs"},
        {"0@5", -1, 1, 1, "report.qpxs"},
        {"-3@5", -1, 1, 1, "report.qpxs"},
        {"x@5", -1, 1, 1, "report.qpxs"},
        {"12", -1, 1, 1, "report.qpxs"},
        // A team that the host cannot tell about leaves the team before in force.
        {"13@1", -1, 2, 1, "report.qpxs"},
        {"12@9", -1, 2, 1, "report.qpxs"},
        // A team without the rule gives the host's own types back, and the type chosen before.
        {"14@2", 0, 3, 2, "report.docx"},
        {nullptr, -1, 3, 2, "report.docx"},
    };
    const int result = runDialog(fresh(), [&](KFileDialogFrame &frame) {
        EXPECT_EQ(typeTexts(frame).size(), 3);
        for (const auto &step : steps) {
            SCOPED_TRACE(step.ids ? step.ids : "null");
            EXPECT_EQ(send(frame, FDM_TEAMLOCATION, step.ids), step.answer);
            EXPECT_EQ(host.queried.size(), step.queries);
            EXPECT_EQ(typeTexts(frame).size(), step.types);
            EXPECT_EQ(frame.fileNameText(), QString::fromLatin1(step.name));
        }
        EXPECT_EQ(host.queried, QList<qint64>({12, 13, 14}));
        // The ids of the last message go to the host with the save; that one could not be read.
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    EXPECT_EQ(host.handed, QStringList({"clear", "secure 0 -1 -1"}));
}

TEST_F(CloudAccount, ATeamEnteredAgainLeavesOnlyTheSecureTypeAgain)
{
    fresh().options().encryptedDocCheck = true;
    // An encrypted document is saved by a user of the cloud.
    application.cloud.loggedIn = true;
    const int result = runDialog(*dialog, [&](KFileDialogFrame &frame) {
        auto *encrypted = qobject_cast<QAbstractButton *>(frame.control(EncryptedDocCheck));
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(send(frame, FDM_TEAMLOCATION, "12@5"), 0);
        EXPECT_EQ(typeTexts(frame), QStringList{kSecurityPair.section(QLatin1Char('|'), 0, 0)});
        // The box says so too.
        EXPECT_TRUE(encrypted->isChecked());
        // Another place leaves the team.
        clickEntry(frame.navigationPane(), NavDocuments);
        EXPECT_EQ(typeTexts(frame), QStringList({"Word", "PDF"}));
        EXPECT_EQ(frame.typeBox()->currentIndex(), 0);
        EXPECT_FALSE(encrypted->isChecked());
        // The security type is no longer offered, so the box cannot choose it.
        QTest::keyClick(encrypted, Qt::Key_Space);
        EXPECT_FALSE(encrypted->isChecked());
        EXPECT_EQ(frame.typeBox()->currentText(), QStringLiteral("Word"));
        EXPECT_EQ(frame.fileNameText(), QStringLiteral("report.docx"));
        // Its place entered again, the team is asked for again.
        EXPECT_EQ(send(frame, FDM_TEAMLOCATION, "12@5"), 0);
        EXPECT_EQ(host.queried, QList<qint64>({12, 12}));
        EXPECT_EQ(typeTexts(frame).size(), 1);
        EXPECT_TRUE(encrypted->isChecked());
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    EXPECT_EQ(dialog->result().paths, QStringList{QDir::home().filePath(QStringLiteral("Documents/report.qpxs"))});
    EXPECT_EQ(host.handed, QStringList({"settings", "secure 1 12 5"}));
    EXPECT_EQ(host.handedSwitches, kSecureTeam);
}

TEST_F(CloudAccount, LeavingATeamGivesBackTheTypeChosenBefore)
{
    const int result = runDialog(fresh(), [&](KFileDialogFrame &frame) {
        KFileExtendCombo *types = frame.typeBox();
        // The security type, which is not offered afterwards, then the second and the first: each of the host's own
        // is given back in its turn.
        const struct
        {
            int chosen;
            int givenBack;
            int leftFor;
        } steps[] = {{2, 0, NavDocuments}, {1, 1, NavDesktop}, {0, 0, NavDocuments}};
        for (const auto &step : steps) {
            SCOPED_TRACE(step.chosen);
            types->setCurrentIndex(step.chosen);
            Q_EMIT types->activated(step.chosen);
            EXPECT_EQ(send(frame, FDM_TEAMLOCATION, "12@5"), 0);
            EXPECT_EQ(typeTexts(frame).size(), 1);
            clickEntry(frame.navigationPane(), step.leftFor);
            EXPECT_EQ(typeTexts(frame), QStringList({"Word", "PDF"}));
            EXPECT_EQ(types->currentIndex(), step.givenBack);
        }
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
}

TEST_F(CloudAccount, TheExtensionsMessagesOfResults)
{
    const char16_t team[] = u"团队文档";
    const char16_t link[] = u"https://help.example/a?b=1";
    const int result = runDialog(fresh(), [&](KFileDialogFrame &frame) {
        // A folder and an item append to the last folder, as a pair only.
        EXPECT_EQ(send(frame, FDM_CLOUDAPPEND, "file-1", team), 0);
        EXPECT_EQ(send(frame, FDM_CLOUDAPPEND, nullptr, team), 0);
        EXPECT_EQ(send(frame, FDM_CLOUDAPPEND, "file-2", nullptr), 0);
        EXPECT_EQ(send(frame, FDM_CLOUDAPPEND, "file-3", u""), 0);
        EXPECT_EQ(dialog->result().lastFolder, QStringLiteral("团队文档;file-1;file-3"));
        // A link cancels the dialog.
        EXPECT_EQ(send(frame, FDM_CLOUDRESULT, nullptr, link), 0);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
    EXPECT_EQ(result, KFileDialogEx::kCancelled);
    EXPECT_EQ(dialog->result().cloudResultString, QString::fromUtf16(link));

    // Without a link, too.
    EXPECT_EQ(runDialog(fresh(), [](KFileDialogFrame &frame) { send(frame, FDM_CLOUDRESULT, nullptr, nullptr); }),
              KFileDialogEx::kCancelled);
    EXPECT_EQ(dialog->result().cloudResultString, QString());
}

TEST_F(CloudAccount, TheInitialNameIsCopiedAsFarAsItFits)
{
    KFileDialogEx &run = fresh();
    run.options().initialName = QStringLiteral("报告 1.docx");
    run.options().newCloudFile = true;
    // The name in the folder where the run starts, as the name box starts from it.
    const QString name = scratchPath("out/报告 1.docx");
    const struct
    {
        quintptr capacity;
        int copied; ///< how many characters come before the end; -1: the buffer stays untouched
    } cases[] = {
        {0, -1},
        {1, 0},
        {9, 8},
        {quintptr(name.size()), int(name.size()) - 1},
        {quintptr(name.size()) + 1, int(name.size())},
    };
    const int result = runDialog(run, [&](KFileDialogFrame &frame) {
        // Without a buffer only the flag is answered.
        EXPECT_EQ(sendDialogMessage(&frame, FDM_QUERYINITIALNAME, 64, 0), 1);
        for (const auto &entry : cases) {
            SCOPED_TRACE(entry.capacity);
            std::array<char16_t, 128> buffer;
            buffer.fill(u'x');
            ASSERT_LT(entry.capacity, buffer.size());
            EXPECT_EQ(sendDialogMessage(&frame, FDM_QUERYINITIALNAME, entry.capacity,
                                        reinterpret_cast<qintptr>(buffer.data())),
                      1);
            if (entry.copied < 0) {
                EXPECT_EQ(buffer[0], u'x');
                continue;
            }
            EXPECT_EQ(QString::fromUtf16(buffer.data()), name.left(entry.copied));
            // Nothing past the capacity.
            EXPECT_EQ(buffer[entry.capacity], u'x');
        }
        run.options().newCloudFile = false;
        EXPECT_EQ(sendDialogMessage(&frame, FDM_QUERYINITIALNAME, 0, 0), 0);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
}

TEST_F(CloudAccount, APathFromTheExtensionIsTakenWhereTheDialogAllowsIt)
{
    const char16_t path[] = u"/cloud/团队文档/a.docx";
    const struct
    {
        bool shellless;
        const char *appName;
        int returnFilePath;
        qintptr answer;
    } cases[] = {
        {true, "qpx", 1, 3},
        {false, "qpxoffice", 0, 1},
        {false, "qpxoffice", 1, 2},
        {false, "qpx", 0, 2},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.shellless << entry.appName << entry.returnFilePath);
        KFileDialogEx &run = fresh();
        run.options().helioShellless = entry.shellless;
        run.setAppName(QString::fromLatin1(entry.appName));
        run.options().returnFilePath = entry.returnFilePath;
        run.options().filterIndex = 2;
        const int result = runDialog(run, [&](KFileDialogFrame &frame) {
            EXPECT_EQ(send(frame, FDM_CHOOSEPATH, path), entry.answer);
            const QStringList taken = entry.answer == 2 ? QStringList{QString::fromUtf16(path)} : QStringList();
            EXPECT_EQ(run.result().paths, taken);
            if (entry.answer == 2) {
                EXPECT_EQ(run.result().reportedFilterIndex, 2);
                // A missing path adds nothing.
                EXPECT_EQ(send(frame, FDM_CHOOSEPATH, nullptr), 2);
                EXPECT_EQ(run.result().paths, taken);
            }
        });
        ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
    }
}

TEST_F(CloudAccount, TheExtensionsViewShowsAgainWithAPlace)
{
    const struct
    {
        quintptr canMakeFolder;
        qintptr place;
        int selected;
    } steps[] = {
        {0, 3, NavCloudDocuments},
        {1, 0, NavComputer},
        {1, 6 | (NavDesktop << 16), NavDesktop},
        // The team documents have no entry here; other places choose nothing.
        {0, 2, NavDesktop},
        {1, 9, NavDesktop},
    };
    const int result = runDialog(fresh(), [&](KFileDialogFrame &frame) {
        EXPECT_FALSE(dialog->searchMode());
        for (const auto &step : steps) {
            SCOPED_TRACE(step.place);
            EXPECT_EQ(sendDialogMessage(&frame, FDM_SETLOCATION, step.canMakeFolder, step.place), 0);
            EXPECT_TRUE(dialog->searchMode());
            EXPECT_EQ(frame.control(NewFolderButton)->isEnabled(), step.canMakeFolder != 0);
            EXPECT_EQ(frame.navigationPane()->selectedId(), step.selected);
        }
        // The folder view's own state does not override what the extension said.
        frame.syncToolbarButtons();
        EXPECT_TRUE(frame.control(NewFolderButton)->isEnabled());
        sendDialogMessage(&frame, FDM_SETLOCATION, 0, 0);
        frame.syncToolbarButtons();
        EXPECT_FALSE(frame.control(NewFolderButton)->isEnabled());
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
}

TEST_F(CloudAccount, TheCloudPagesHelpCoversThePageAreaBelowTheTitle)
{
    const int result = runDialog(fresh(), [&](KFileDialogFrame &frame) {
        ASSERT_TRUE(dialog->cloudPage());
        QSignalSpy help(dialog->cloudPage(), &KCloudCtrl::ShowHelpTip);
        // Meant for another window: nothing happens.
        EXPECT_EQ(sendDialogMessage(&frame, FDM_CLOUDHELPTIP, 0xF001, 1), 0);
        EXPECT_TRUE(help.isEmpty());
        EXPECT_EQ(sendDialogMessage(&frame, FDM_CLOUDHELPTIP, 0xF002, 1), 0);
        EXPECT_EQ(sendDialogMessage(&frame, FDM_CLOUDHELPTIP, 0xF002, 0), 0);
        ASSERT_EQ(help.size(), 2);
        const QWidget *pane = frame.navigationPane();
        const int top = int(32 * frame.scale());
        // From the pane to the window's last column, and down to the bottom band.
        const QSize area(frame.width() - 1 - (pane->x() + pane->width()), frame.height() - frame.bottomBand() - top);
        EXPECT_EQ(help.at(0).at(0).toBool(), true);
        EXPECT_EQ(help.at(0).at(1).toRect().size(), area);
        EXPECT_EQ(help.at(1).at(0).toBool(), false);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
}

TEST_F(CloudAccount, CompaniesComeAndGoWithTheLogin)
{
    application.cloud.loggedIn = true;
    application.cloud.companies = {{"c-1", "Acme"}, {"c-2", "北方公司"}};
    logIn(QStringLiteral("u-1"));
    const struct
    {
        bool open;
        QList<int> loggedIn;
        QList<int> loggedOut;
    } cases[] = {
        // The separator that the companies bring goes with them where nothing stood before the places.
        {false,
         {NavCloudDocuments, NavCompany, NavCompany + 1, kSeparator, NavComputer, NavDesktop, NavDocuments},
         {NavCloudDocuments, NavComputer, NavDesktop, NavDocuments}},
        // One that was there stays.
        {true,
         {NavRecentVisit, NavCloudDocuments, NavCompany, NavCompany + 1, kSeparator, NavComputer, NavDesktop,
          NavDocuments},
         {NavRecentVisit, NavCloudDocuments, kSeparator, NavComputer, NavDesktop, NavDocuments}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.open);
        KFileDialogEx &run = fresh();
        run.options().open = entry.open;
        const int result = runDialog(run, [&](KFileDialogFrame &frame) {
            KNameSpaceList *pane = frame.navigationPane();
            ASSERT_TRUE(waitFor([pane] { return pane->indexOfId(NavCompany) >= 0; }));
            EXPECT_EQ(application.cloud.companiesAskedFor, QStringLiteral("u-1"));
            EXPECT_EQ(rows(pane), entry.loggedIn);
            EXPECT_EQ(pane->itemText(pane->indexOfId(NavCompany + 1)), QStringLiteral("北方公司"));

            application.cloud.loggedIn = false;
            Q_EMIT application.cloud.loginStatusChanged();
            EXPECT_EQ(rows(pane), entry.loggedOut);

            // Logged in again, and again: the companies once each.
            application.cloud.loggedIn = true;
            Q_EMIT application.cloud.loginStatusChanged();
            Q_EMIT application.cloud.loginStatusChanged();
            ASSERT_TRUE(waitFor([pane] { return pane->indexOfId(NavCompany) >= 0; }));
            EXPECT_EQ(rows(pane), entry.loggedIn);

            // A login that has no user id yet asks for nothing.
            logIn({});
            const int calls = int(application.cloud.calls.size());
            Q_EMIT application.cloud.loginStatusChanged();
            EXPECT_EQ(application.cloud.calls.size(), calls);
            logIn(QStringLiteral("u-1"));
        });
        ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
    }
}

TEST_F(CloudAccount, TheCloudSyncBoxStartsFromTheDefaultAndShowsItsTip)
{
    const QString checkState =
        QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\common\FileDialog\CloudSyncCheckState)");
    RegistrySettings(checkState).setValue(QStringLiteral("State"), 1);
    RegistrySettings(checkState).setValue(QStringLiteral("RemainingTimes"), 1);
    logIn(QStringLiteral("u-1"));
    application.cloud.loggedIn = true;

    const int result = runDialog(fresh(), [&](KFileDialogFrame &frame) {
        auto *box = qobject_cast<QAbstractButton *>(frame.control(CloudSyncCheck));
        ASSERT_TRUE(box && box->isVisible());
        EXPECT_TRUE(box->isChecked());

        const QRect mark = frame.helpMarkRect();
        ASSERT_FALSE(mark.isEmpty());
        QTest::mouseMove(&frame, mark.center());
        ASSERT_TRUE(waitFor([this] { return dialog->cloudSyncTip() && dialog->cloudSyncTip()->window(); }));
        QWidget *tip = dialog->cloudSyncTip()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tip));
        const QRect area =
            frame.geometry().adjusted(frame.width() / 2, frame.height() / 2, 0, 0).united(tip->geometry());
        const QPixmap shot = frame.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(shot.save(screenshotPath(QStringLiteral("cloud-sync-tip"))));

        // Away from the mark, onto the box, and back.
        QTest::mouseMove(&frame, box->geometry().center());
        EXPECT_TRUE(waitFor([tip] { return !tip->isVisible(); }));
        QTest::mouseMove(&frame, mark.center());
        EXPECT_TRUE(waitFor([tip] { return tip->isVisible(); }));
        QTest::mouseMove(&frame, frame.rect().center());
        EXPECT_TRUE(waitFor([tip] { return !tip->isVisible(); }));
        // The size grip lights up under the mouse. QTest moves the X server's pointer, whose motion comes back later.
        EXPECT_FALSE(dialog->isSizeGripHovered());
        QTest::mouseMove(&frame, frame.sizeGrip().center());
        EXPECT_TRUE(waitFor([this] { return dialog->isSizeGripHovered(); }));
        const QRect corner = frame.sizeGrip().adjusted(-20, -20, 0, 0);
        EXPECT_TRUE(
            frame.grab(corner).scaled(corner.size() * 4).save(screenshotPath(QStringLiteral("size-grip-hovered"))));
        QTest::mouseMove(&frame, frame.rect().center());
        EXPECT_TRUE(waitFor([this] { return !dialog->isSizeGripHovered(); }));

        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
    EXPECT_EQ(result, KFileDialogEx::kConfirmed);
    // The last of the times is used up, and the saved document roams.
    EXPECT_EQ(RegistrySettings(checkState).value(QStringLiteral("RemainingTimes")).toInt(), 0);
    const RegistrySettings user(kUserCenter + QStringLiteral("u-1"));
    EXPECT_EQ(QByteArray::fromBase64(user.value(QStringLiteral("roamingFile")).toByteArray()),
              scratchPath("out/report.docx").toUtf8());

    // The next dialog starts unchecked; the user's own choice is kept from then on.
    const int second = runDialog(fresh(), [&](KFileDialogFrame &frame) {
        auto *box = qobject_cast<QAbstractButton *>(frame.control(CloudSyncCheck));
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(user.value(QStringLiteral("CloudSyncUserFlag")).toInt(), 1);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(user.value(QStringLiteral("CloudSyncUserFlag")).toInt(), 0);
        QTest::mouseClick(frame.control(ConfirmButton), Qt::LeftButton);
    });
    ASSERT_EQ(second, KFileDialogEx::kConfirmed);
    EXPECT_EQ(user.value(QStringLiteral("unCheckRoaming")).toString(), QStringLiteral("true"));
}

TEST_F(CloudAccount, TheBoxsFirstOfferOfARunIsCountedWhereDocumentsDoNotRoamByThemselves)
{
    setConsent(true);
    logIn(QStringLiteral("u-1"));
    RegistrySettings(kUserCenter + QStringLiteral("u-1")).setValue(QStringLiteral("CloudSyncUserFlag"), 1);
    const std::string userChecked = R"({"show":"","type":"user"})";
    const struct
    {
        bool loggedIn;
        const char *roaming;
        std::vector<std::string> events; ///< all so far
    } cases[] = {
        // The box starts checked by the user's own choice.
        {false, "", {userChecked}},
        {true, "manual", {userChecked, userChecked, R"({"click":"uncheck"})"}},
        // Where documents roam by themselves the box offers nothing to count, but its clicks count.
        {true, "auto", {userChecked, userChecked, R"({"click":"uncheck"})", R"({"click":"check"})"}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.roaming);
        application.cloud.loggedIn = entry.loggedIn;
        application.cloud.roamingMode = QString::fromLatin1(entry.roaming);
        const int result = runDialog(fresh(), [&](KFileDialogFrame &frame) {
            ASSERT_TRUE(waitFor([&frame] { return frame.isPlaced(); }));
            // Offered again in another place, it is not counted again.
            clickEntry(frame.navigationPane(), NavDesktop);
            clickEntry(frame.navigationPane(), NavDocuments);
            auto *box = qobject_cast<QAbstractButton *>(frame.control(CloudSyncCheck));
            ASSERT_TRUE(box && box->isVisible());
            if (entry.loggedIn)
                QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_EQ(syncEvents(), entry.events);
        });
        ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
    }
}

TEST_F(CloudAccount, ALoginThatTheBoxAskedForChecksIt)
{
    logIn(QStringLiteral("u-1"));
    const int result = runDialog(fresh(), [&](KFileDialogFrame &frame) {
        auto *box = qobject_cast<QAbstractButton *>(frame.control(CloudSyncCheck));
        ASSERT_TRUE(box);
        // Logged out, the box stays unchecked and asks for a login.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(box->isChecked());
        application.cloud.loggedIn = true;
        Q_EMIT application.cloud.loginStatusChanged();
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(RegistrySettings(kUserCenter + QStringLiteral("u-1")).value(QStringLiteral("CloudSyncUserFlag")),
                  QVariant(1));
    });
    ASSERT_NE(result, kNoRun) << "the dialog's window cannot be built here";
}
