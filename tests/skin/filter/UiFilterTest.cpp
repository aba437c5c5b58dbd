/*
 * Checks the filter strings that decide whether a UI element is kept, the keys a subclass can add,
 * and the reading of keyboard layouts that such filters ask about. In a filter, "|" separates
 * alternatives, ";" joins conditions and "," lists values. The product values and the language
 * file are written before the application is created.
 */
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/KeyboardLayouts.h>
#include <tavorin/skin/filter/KUiFilter.h>

#include <QDomDocument>

using namespace tavorin::test;

TEST(UiFilter, EvaluatesConditionsAgainstTheInstallation)
{
    setProductValue("Product/VersionName", "Pro");
    setProductValue("Support/Cloud", true);
    setProductValue("Patent/Ink", true);
    writeFile(installationPath("mui/en_US/l10n/qpx.cfg"), "[L10N]\nRuler=on\n");
    const TestApplication app;

    // The language is en_US. With != none of the listed values may match, so lang!=zh_CN,en_US
    // fails. In lang!=b=c the rest after != is one value, so the condition holds and lang=xx is
    // still read and fails.
    const std::pair<const char *, bool> cases[] = {
        {" lang = zh_CN, en_US ;platform=win32;cpuarch=x86;osarch=x64,x86", true},
        {"lang=en_us", false},
        {"lang!=zh_CN,zh_TW", true},
        {"lang!=zh_CN,en_US", false},
        {"lang!=b=c;lang=xx", false},
        {"lang=xx;category=Pro", false},
        {"lang=xx;platform=win32|category=Pro", true},
        {"L10N:Ruler=true;Patent: Ink=yes;support:Cloud!=0", true},
        {"l10n:Other=1|patent:Other=1|support:Cloud=FALSE|support:Cloud=", false},
        {"support:Other=false", true},
        // Mistakes pass. An unknown key goes on to the next condition, a malformed one does not.
        {"", true},
        {"lang=xx|", true},
        {"bogus;lang=xx", true},
        {"a=b=c;lang=xx", true},
        {"LANG=xx", true},
        {"color=red;lang=xx", false},
        // A fresh X server has the layout "us".
        {"keyboardContains=1033;keyboardContains!=1125", true},
        {"keyboardContains!=1033|keyboardContains=us", false},
    };
    for (const auto &[filter, passes] : cases)
        EXPECT_EQ(KUiFilter().isThroughFilter(QLatin1String(filter)), passes) << filter;
}

TEST(UiFilter, LeavesOutElementsByTheKeysOfASubclass)
{
    class ModeFilter : public KUiFilter
    {
        bool handleCondition(const QString &key, const QString &value, CONDITION_TYPE type) const override
        {
            // Keys other than mode pass. "read" is in the list read,edit, so that element stays;
            // mode!=read fails, and needFilter() then returns true, which means leave it out.
            return key != u"mode" || dealCondition(QStringLiteral("read"), value, type);
        }
    };

    QDomDocument document;
    QDomElement element = document.createElement("button");
    EXPECT_FALSE(ModeFilter().needFilter(element));
    element.setAttribute("filter", "mode=read,edit");
    EXPECT_FALSE(ModeFilter().needFilter(element));
    element.setAttribute("filter", "mode!=read");
    EXPECT_TRUE(ModeFilter().needFilter(element));
}

TEST(KeyboardLayouts, AreReadFromTheThirdFieldOfTheRules)
{
    using tavorin::platform::keyboardLanguagesOf;
    // The fields end in a null byte, which is put in afterwards because a plain literal would stop
    // at the first one. Only the third field counts: cn gives 2052, de(neo) 1031 without its
    // variant, " us" 1033 without its space. ru is in the fourth.
    const QByteArray rules = QByteArray("evdev|fr|cn,de(neo),unknown, us|ru|").replace('|', '\0');
    EXPECT_EQ(keyboardLanguagesOf(rules), (QSet<unsigned int>{2052, 1031, 1033}));
    EXPECT_TRUE(keyboardLanguagesOf("us").isEmpty());
}
