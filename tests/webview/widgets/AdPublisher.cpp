// A stand-in for the ad plug-in "filedialogonlinepublisher": its view is a label named "ad" that wants 200 x 60. As a
// controller owns its view, it deletes the view once the dialog has let go of it.

#include <tavorin/webview/widgets/KAdViewContainer.h>

#include <QEvent>
#include <QLabel>

namespace {

class AdView final : public QLabel
{
public:
    AdView()
        : QLabel(QStringLiteral("Advertisement"))
    {
        setObjectName(QStringLiteral("ad"));
    }

    QSize sizeHint() const override { return {200, 60}; }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange && !parentWidget())
            deleteLater();
        QLabel::changeEvent(event);
    }
};

class Controller final : public IAdViewController
{
public:
    void setAdViewContainer(IAdViewContainer *container) override { m_container = container; }
    QWidget *createAdView() override { return new AdView; }
    bool isAdViewEnabled() override { return true; }

private:
    IAdViewContainer *m_container = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT IAdViewController *GetAdViewContorller()
{
    static Controller controller;
    return &controller;
}
