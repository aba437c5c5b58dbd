// A stand-in for the ad plug-in "filedialogonlinepublisher": its view is a label named "ad".

#include <tavorin/webview/widgets/KAdViewContainer.h>

#include <QLabel>
#include <QPointer>

namespace {

class Controller final : public IAdViewController
{
public:
    void setAdViewContainer(IAdViewContainer *container) override { m_container = container; }
    QWidget *createAdView() override
    {
        m_view = new QLabel(QStringLiteral("Advertisement"));
        m_view->setObjectName(QStringLiteral("ad"));
        return m_view;
    }
    QSize adViewSizeHint() override { return {200, 60}; }
    bool isAdViewEnabled() override { return true; }
    void releaseAdView() override { delete m_view; }

private:
    IAdViewContainer *m_container = nullptr;
    QPointer<QLabel> m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT IAdViewController *GetAdViewContorller()
{
    static Controller controller;
    return &controller;
}
