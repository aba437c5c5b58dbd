#include "Panels.h"

#include <support/Sandbox.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>
#include <support/Wait.h>

#include <tavorin/webview/cef/CefModules_p.h>
#include <tavorin/webview/widgets/KCefLoadingProgressDlg.h>
#include <tavorin/webview/widgets/KCefLoadingProgressDlgBase_p.h>

#include <QPushButton>
#include <QSignalSpy>

namespace tavorin::test {
namespace {

constexpr int kBarMaximum = 100000;

/// Without the CEF plug-ins, whose outcome the tests report themselves.
class CefLoading : public testing::Test
{
protected:
    [[nodiscard]] KCefLoadingProgressDlgBase *content() const
    {
        return m_dialog->findChild<KCefLoadingProgressDlgBase *>();
    }
    [[nodiscard]] int bar() const { return content()->loadProgress(); }
    void report(const char *slot, auto... arguments) const
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(m_dialog.get(), slot, arguments...));
    }

    WithoutCefPlugins m_withoutCef;
    TestApplication m_application;
    std::unique_ptr<KCefLoadingProgressDlg> m_dialog = std::make_unique<KCefLoadingProgressDlg>();
};

TEST_F(CefLoading, NeverMovesTheBarBackAndStopsOnAFailure)
{
    EXPECT_FALSE(content()->isLoadFailed());
    EXPECT_EQ(m_dialog->windowTitle(), "Loading core support library......");
    ASSERT_TRUE(waitFor([&] { return bar() > 0; }));

    report("onPluginLoadingProgress", Q_ARG(long long, 100), Q_ARG(long long, 60));
    ASSERT_TRUE(waitFor([&] { return bar() == 60000; }));
    EXPECT_EQ(content()->progressBar()->text(), "60%");
    report("onPluginLoadingProgress", Q_ARG(long long, 100), Q_ARG(long long, 40));
    report("onPluginLoadingProgress", Q_ARG(long long, 0), Q_ARG(long long, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar(), 60000);

    report("onPluginLoaded", Q_ARG(bool, false));
    EXPECT_TRUE(content()->isLoadFailed());
    EXPECT_EQ(m_dialog->windowTitle(), "Core support library failed to load");
    EXPECT_TRUE(content()->reloadButton()->isVisibleTo(m_dialog.get()));
    const QSignalSpy rejected(m_dialog.get(), &QDialog::rejected);
    m_dialog->show();
    m_dialog->close();
    EXPECT_EQ(rejected.count(), 1);
}

TEST_F(CefLoading, AcceptsShortlyAfterTheModulesAreThere)
{
    const QSignalSpy accepted(m_dialog.get(), &QDialog::accepted);
    m_dialog->show();
    report("onPluginLoaded", Q_ARG(bool, true));
    ASSERT_TRUE(waitFor([&] { return bar() == kBarMaximum; }));
    EXPECT_EQ(content()->progressBar()->text(), "100%");
    // Closed while it waits to accept, it still accepts.
    m_dialog->close();
    EXPECT_EQ(accepted.count(), 1);
}

TEST(CefLoadingReload, AcceptsWhenTheModulesHaveComeMeanwhile)
{
    removeCefPlugins();
    const TestApplication application;
    KCefLoadingProgressDlg dialog;
    const QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    ASSERT_TRUE(QMetaObject::invokeMethod(&dialog, "onPluginLoaded", Q_ARG(bool, false)));
    for (const int bit : cef::kRequiredModuleBits)
        writeFile(QString(cef::cefModuleFallbackPath(bit)).replace(".dll", ".so"), "module");

    dialog.findChild<KCefLoadingProgressDlgBase *>()->reloadButton()->click();
    EXPECT_FALSE(dialog.findChild<KCefLoadingProgressDlgBase *>()->isLoadFailed());
    EXPECT_TRUE(waitFor([&] { return accepted.count() == 1; }));
}

TEST(ScaledCefLoading, ScalesItsSizeAndItsRing)
{
    qputenv("QT_FONT_DPI", "144");
    WithoutCefPlugins withoutCef;
    const TestApplication application;
    const KCefLoadingProgressDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(570, 555));
    EXPECT_EQ(dialog.findChild<KCefLoadingProgressDlgBase *>()->progressBar()->lineWidth(), 6);
}

} // namespace
} // namespace tavorin::test
