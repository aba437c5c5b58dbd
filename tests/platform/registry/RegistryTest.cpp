/*
 * Pins down the rules of the registry itself: how keys and names are matched, which bytes a value
 * consists of, how far a removal reaches and how a textual path splits into root and rest. Values
 * are set and read back through separately built keys, so equality rests on the path and not on a
 * shared object. The later tests cover the path functions, which work on plain strings and reach
 * values through the same roots.
 */
#include <support/Test.h>

#include <tavorin/platform/registry/Registry.h>
#include <tavorin/platform/registry/RegistryPaths.h>

using namespace tavorin::platform;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

RegistryKey userKey(std::string_view path)
{
    return {RegistryRoot::CurrentUser, path};
}

} // namespace

TEST(Registry, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    ASSERT_TRUE(userKey("Software\\Büro 6.0").setValue("Größe x.y", RegistryValue::fromText("first")));
    // Slashes of either kind, doubled, leading or trailing, lead to the same key, and case is
    // ignored beyond ASCII too. The value is replaced, but the lists below still show the first
    // spelling.
    ASSERT_TRUE(userKey("/SOFTWARE//bÜro 6.0\\").setValue("grÖße X.Y", RegistryValue::fromText("second")));

    EXPECT_EQ(userKey("software/BÜRO 6.0").text("GRÖßE x.y"), "second");
    EXPECT_THAT(userKey("").subKeyNames(), ElementsAre("Software"));
    EXPECT_THAT(userKey("software").subKeyNames(), ElementsAre("Büro 6.0"));
    EXPECT_THAT(userKey("software\\büro 6.0").valueNames(), ElementsAre("Größe x.y"));
    EXPECT_FALSE(RegistryKey(RegistryRoot::LocalMachine, "Software").exists());
}

TEST(Registry, KeepsTypeAndBytesAndTellsEmptyFromAbsent)
{
    const RegistryKey key = userKey("Values");
    const RegistryValue values[] = {
        {RegistryType::Untyped, {}},
        {RegistryType::Binary, {0, 0xFF, 0}},
        {RegistryType{0xFFFF0001}, {7}},
        RegistryValue::fromText(""),
    };
    // The same unnamed value is overwritten each time, so type and bytes must both be replaced. A
    // type number without a name is kept as it is, and an empty String still has a text, unlike an
    // Untyped value.
    for (const RegistryValue &value : values) {
        ASSERT_TRUE(key.setValue("", value));
        EXPECT_EQ(key.value(""), value);
        EXPECT_EQ(key.text("").has_value(), value.type == RegistryType::String);
    }
    EXPECT_EQ(key.value("absent"), std::nullopt);
}

TEST(Registry, ValuesHaveTheirStoredForms)
{
    // U+1F600 lies beyond 16 bits and becomes the pair D83D DE00. Low bytes come first, and two
    // zero bytes end the text.
    EXPECT_THAT(RegistryValue::fromText("a\U0001F600").bytes, ElementsAre('a', 0, 0x3D, 0xD8, 0, 0xDE, 0, 0));
    // Each string has its own terminator, and one more ends the list: 4 + 4 + 2 bytes.
    EXPECT_THAT(RegistryValue::fromTextList({"a", "b"}).bytes, ElementsAre('a', 0, 0, 0, 'b', 0, 0, 0, 0, 0));
    EXPECT_THAT(RegistryValue::fromDword(0x01020304).bytes, ElementsAre(4, 3, 2, 1));

    // Three bytes make one whole character and half of another. The half is dropped, and the value
    // is no dword either, which gives 0.
    const RegistryValue unterminated{RegistryType::String, {'a', 0, 'b'}};
    EXPECT_EQ(unterminated.text(), "a");
    EXPECT_THAT(unterminated.textList(), ElementsAre("a"));
    EXPECT_EQ(unterminated.dword(), 0u);
}

TEST(Registry, RemovingATreeSparesItsNeighbours)
{
    const RegistryValue one = RegistryValue::fromDword(1);
    // "AB" and "A B" begin like "A" but do not lie below it, so a removal by bare prefix would
    // take them too. The root key also gets a value named "A", which must not be confused with the
    // key.
    for (const char *path : {"", "A", "A\\\u4e2d\\C", "AB", "A B"})
        ASSERT_TRUE(userKey(path).setValue("A", one));

    EXPECT_TRUE(userKey("a").removeTree());
    EXPECT_THAT(userKey("").subKeyNames(), ElementsAre("A B", "AB"));
    EXPECT_FALSE(userKey("A\\\u4e2d").exists());
    EXPECT_FALSE(userKey("A\\\u4e2d\\C").value("A"));
    EXPECT_EQ(userKey("").value("A"), one);

    EXPECT_TRUE(userKey("AB").removeValue("a"));
    EXPECT_THAT(userKey("AB").valueNames(), IsEmpty());
    // A key outlives its last value.
    EXPECT_TRUE(userKey("AB").exists());
    EXPECT_EQ(userKey("A B").value("A"), one);
}

TEST(RegistryPaths, TheRootIsTakenOffThePath)
{
    const struct
    {
        QString path;
        std::optional<RegistryRoot> root;
        QString rest;
    } cases[] = {
        {"HKEY_CURRENT_USER\\A\\b", RegistryRoot::CurrentUser, "A\\b"},
        {"hklm\\A", RegistryRoot::LocalMachine, "A"},
        {"HKCR\\.png", RegistryRoot::ClassesRoot, ".png"},
        {"Hkey_Users\\", RegistryRoot::Users, ""},
        {"HKCC\\A", RegistryRoot::CurrentConfig, "A"},
        {"HKEY_FOO\\A", std::nullopt, "A"},
        {"HKCU", std::nullopt, ""},
    };
    // The loop works on copies, because parseRegistryRoot shortens the path it is given. From
    // "hklm\A" it leaves "A". An unknown root is taken off as well, and a root without a separator
    // is not recognised.
    for (auto [path, root, rest] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(parseRegistryRoot(path), root);
        EXPECT_EQ(path, rest);
    }
}

TEST(RegistryPaths, AUserPathHasAMachineForm)
{
    ASSERT_TRUE(RegistryKey(RegistryRoot::LocalMachine, "Software\\X").setValue("Name", RegistryValue::fromText("v")));

    // The last part names the value, the parts before it the key.
    const QString path = "HKEY_CURRENT_USER\\Software\\X\\Name";
    EXPECT_EQ(readRegPathValue(path), std::nullopt);
    EXPECT_EQ(readRegPathValue(toLocalMachineRegPath(path)), "v");
    EXPECT_EQ(readRegPathValue("HKEY_FOO\\Software\\X\\Name"), std::nullopt);
    // The long root name is replaced at the start of a path and nowhere else; the short form stays
    // as it is.
    EXPECT_EQ(toLocalMachineRegPath("HKCU\\HKEY_CURRENT_USER"), "HKCU\\HKEY_CURRENT_USER");
}
