#include <support/Benchmark.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>
#include <support/plugins/StoredList.h>

#include <tavorin/plugin/KPluginFilter_p.h>
#include <tavorin/plugin/PluginList_p.h>

#include <QDomDocument>

#include <algorithm>

using namespace tavorin;

namespace {

constexpr int kEntryCount = 500;

QByteArray listText()
{
    QString text = R"(<?xml version="1.0" encoding="UTF-8"?><plugins version="11.1.0.1" ver="7">)";
    for (int number = 0; number < kEntryCount; ++number) {
        text += QStringLiteral(R"(<plugin name="plugin%1" version="1.0.0.%1" type="dll" mode="auto" host="common" )"
                               R"(url="https://plugins.example/pool/$plugin_name$_$plugin_version$.7z" size="123456" )"
                               R"(desc="Plug-in number %1" fallback_version="1.0.0.0" check_filelist="*.*"/>)")
                    .arg(number);
    }
    return (text + "</plugins>").toUtf8();
}

void readList(benchmark::State &state)
{
    // The filter reads the distribution's settings, which the application object names.
    const test::TestApplication application;
    const QString path = test::writeFile(test::scratchPath("plugin.plg"), test::storedList(listText()));
    const KPluginFilter filter;
    const auto isAccepted = [&filter](const Attribute &entry) { return filter.accept(entry, /*skipHostCheck=*/true); };
    for (auto _ : state) {
        const auto list = PluginList::parse(PluginList::readVerified(path).value_or(QByteArray()), filter);
        if (!list || std::ranges::count_if(list->entries, isAccepted) != kEntryCount)
            state.SkipWithError("The list was not read");
    }
}

void parsePlainXml(benchmark::State &state)
{
    const QByteArray text = listText();
    for (auto _ : state) {
        if (QDomDocument document; !document.setContent(text))
            state.SkipWithError("The list was not read");
    }
}

} // namespace

TAVORIN_COMPARE("plugin-list", readList, parsePlainXml);
