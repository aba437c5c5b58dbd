#include "FirstWindow.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/liteui/widgets/KLiteButton.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/skin/KSkin.h>

namespace {

/// A host's skin engine, which shows the shipped light skin.
class HostSkin : public KSkin
{
public:
    HostSkin()
    {
        setOfficeInfo({
            .productKey = zrt::appName(),
            .uiName = zrt::appName(),
            .organization = zrt::organization(),
            .version = "6.0",
            .application = zrt::productName(),
            .userDataPath = zrt::dirs::officeData(false),
            .officePath = zrt::dirs::office(),
            .customThemesRootPath = zrt::dirs::officeData(false) + "/skins",
        });
        KLiteSkinInfo light;
        tryBuildSkin("daylight", buildInThemesOfficePath() + "/daylight", light);
        setDefaultBaseSkinInfo(light);
        setupXml(light.xmlFile);
    }
};

} // namespace

/// A host's start: the application, its translations, its skin and its first window.
int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv, "qpx", "QPX Office", "11.1.0.1000");
    app.setupTranslators({"kliteui", "filedialog"});
    const HostSkin skin;
    FirstWindow<KLiteButton> window;
    return window.showUntilPainted();
}
