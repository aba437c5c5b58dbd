#include "KeyboardLayouts.h"

#include "QtX11_p.h"

#include <QList>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace tavorin::platform {
namespace {

constexpr std::string_view kRulesProperty = "_XKB_RULES_NAMES";
constexpr std::uint32_t kLongestPropertyInWords = 1024;
/// The property holds rules, model, layouts, variants and options, each ended by a zero byte.
constexpr int kLayoutsField = 2;

struct Layout
{
    std::string_view name;
    unsigned int language;
};

constexpr Layout kLayouts[] = {
    {"al", 1052}, {"am", 1067},    {"ara", 1025}, {"at", 3079}, {"au", 3081}, {"az", 1068}, {"ba", 5146}, {"bd", 2117},
    {"be", 2060}, {"bg", 1026},    {"br", 1046},  {"by", 1059}, {"ca", 3084}, {"ch", 2055}, {"cn", 2052}, {"cz", 1029},
    {"de", 1031}, {"dk", 1030},    {"ee", 1061},  {"eg", 3073}, {"es", 3082}, {"fi", 1035}, {"fr", 1036}, {"gb", 2057},
    {"ge", 1079}, {"gr", 1032},    {"hr", 1050},  {"hu", 1038}, {"id", 1057}, {"ie", 6153}, {"il", 1037}, {"in", 1081},
    {"iq", 2049}, {"ir", 1065},    {"is", 1039},  {"it", 1040}, {"jp", 1041}, {"kg", 1088}, {"kh", 1107}, {"kr", 1042},
    {"kz", 1087}, {"latam", 2058}, {"la", 1108},  {"lk", 1115}, {"lt", 1063}, {"lv", 1062}, {"ma", 6145}, {"mk", 1071},
    {"mm", 1109}, {"mn", 1104},    {"mt", 1082},  {"my", 1086}, {"nl", 1043}, {"no", 1044}, {"np", 1121}, {"pk", 1056},
    {"pl", 1045}, {"pt", 2070},    {"ro", 1048},  {"rs", 3098}, {"ru", 1049}, {"se", 1053}, {"si", 1060}, {"sk", 1051},
    {"th", 1054}, {"tr", 1055},    {"tw", 1028},  {"ua", 1058}, {"us", 1033}, {"uz", 2115}, {"vn", 1066},
};

template<typename Reply>
auto owned(Reply *reply)
{
    return std::unique_ptr<Reply, void (*)(void *)>(reply, &std::free);
}

QByteArray readRulesNames()
{
    xcb_connection_t *connection = qtx11::connection();
    if (!connection)
        return {};

    const auto atomRequest = xcb_intern_atom(connection, true, kRulesProperty.size(), kRulesProperty.data());
    const auto atom = owned(xcb_intern_atom_reply(connection, atomRequest, nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};

    const auto request = xcb_get_property(connection, false, qtx11::rootWindow(), atom->atom, XCB_ATOM_STRING, 0,
                                          kLongestPropertyInWords);
    const auto property = owned(xcb_get_property_reply(connection, request, nullptr));
    if (!property)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(property.get())),
            xcb_get_property_value_length(property.get())};
}

} // namespace

QSet<unsigned int> keyboardLanguages()
{
    return keyboardLanguagesOf(readRulesNames());
}

QSet<unsigned int> keyboardLanguagesOf(const QByteArray &rulesNames)
{
    QSet<unsigned int> languages;
    for (const QByteArray &entry : rulesNames.split('\0').value(kLayoutsField).split(',')) {
        // An entry may carry its variant, as in "de(neo)".
        const QByteArray name = entry.split('(').constFirst().trimmed();
        const auto layout = std::ranges::find(kLayouts, std::string_view(name.constData()), &Layout::name);
        if (layout != std::end(kLayouts))
            languages.insert(layout->language);
    }
    return languages;
}

} // namespace tavorin::platform
