/*
 * Checks the rules that turn the text of the name box into a decision, without building a window.
 * The string helpers are checked on literals; the fixture's tests pass a Request to decide() and
 * read the action with the paths, masks, refusal, subject or overwrite that go with it. The
 * fixture writes real files to a temporary folder, because the outcome depends on what exists on
 * disk. Several tests change one Request step by step, so a later expectation also rests on the
 * fields set before it.
 */
#include <support/Test.h>

#include <tavorin/filedialog/frame/NameRules_p.h>

#include <QDir>
#include <QTemporaryDir>

using namespace tavorin::filedialog;
using Action = NameRules::Decision::Action;
using NameRules::Refusal;

namespace {

/// A folder with report.docx, "a b.txt", 中文.txt, back\slash.txt, names with spaces at their ends, a quote or a star,
/// the folders "docs" and ".hidden" and, in place of a folder that cannot be written, a file: tests may run as root.
class NameRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test works on a
        // folder that was not made.
        ASSERT_TRUE(m_dir.isValid());
        for (const char *name : {"report.docx", "a b.txt", "中文.txt", "back\\slash.txt", "docs/inner.txt", " lead.txt",
                                 "trail.txt ", "\"q\".txt", "star*.txt", ".hidden/inner.txt"})
            tavorin::test::writeFile(path(QString::fromUtf8(name)), "x");
    }

    [[nodiscard]] QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // The first filter, Word, is chosen, as filterIndex counts from 1; its first mask, *.docx,
    // gives a save its extension. The fields not set here, such as multiSelect, confirmOverwrite
    // and defaultExt, keep the defaults of Request until a test sets them.
    [[nodiscard]] NameRules::Request request(const QString &typed, bool open = true) const
    {
        NameRules::Request request;
        request.open = open;
        request.typed = typed;
        request.folder = m_dir.path();
        request.filters = QStringLiteral("Word|*.docx;*.doc|PDF|*.pdf|All|*.*");
        request.filterIndex = 1;
        return request;
    }

    // Each test gets a fixture object of its own and so a fresh folder, which QTemporaryDir
    // removes at the end.
    QTemporaryDir m_dir;
};

} // namespace

TEST(NameRules, NamesOfTheNameBox)
{
    // Without quotes the whole text is one name: the blanks at its ends go, the one inside stays.
    EXPECT_EQ(NameRules::splitNames(QStringLiteral(" a b.txt ")), QStringList({"a b.txt"}));
    EXPECT_EQ(NameRules::splitNames(QStringLiteral("\"a b.txt\" \"c.txt\"")), QStringList({"a b.txt", "c.txt"}));
    // A closing quote ends a name even with no blank after it, an empty pair gives no name, and a
    // quote left open still gives the rest of the text.
    EXPECT_EQ(NameRules::splitNames(QStringLiteral("\"a\"\"b\" \"\" \"c")), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(NameRules::splitNames(QStringLiteral("  ")).isEmpty());

    EXPECT_EQ(NameRules::joinNames({"a b.txt"}), QStringLiteral("a b.txt"));
    EXPECT_EQ(NameRules::joinNames({"a b.txt", "c.txt"}), QStringLiteral("\"a b.txt\" \"c.txt\""));
    // What joinNames() writes, splitNames() must read back unchanged; a backslash inside the
    // quotes is no escape.
    const QStringList names = {"a b.txt", "中文.txt", "back\\slash.txt"};
    EXPECT_EQ(NameRules::splitNames(NameRules::joinNames(names)), names);
}

TEST(NameRules, TypedPathsResolve)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(NameRules::resolve(QStringLiteral("a.txt"), QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x/a.txt"));
    EXPECT_EQ(NameRules::resolve(QStringLiteral("../a.txt"), QStringLiteral("/tmp/x")), QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(NameRules::resolve(QStringLiteral("/etc//hosts"), QStringLiteral("/tmp/x")),
              QStringLiteral("/etc/hosts"));
    // "~" means the home folder only when it stands alone or before a slash, and then no folder is
    // needed. In "~x" it is part of a plain name.
    EXPECT_EQ(NameRules::resolve(QStringLiteral("~"), QStringLiteral("/tmp/x")), home);
    EXPECT_EQ(NameRules::resolve(QStringLiteral("~/d/a.txt"), {}), home + QStringLiteral("/d/a.txt"));
    EXPECT_EQ(NameRules::resolve(QStringLiteral("~x"), QStringLiteral("/tmp")), QStringLiteral("/tmp/~x"));
    // "\" is a character of the name here.
    EXPECT_EQ(NameRules::resolve(QStringLiteral("a\\b"), QStringLiteral("/tmp")), QStringLiteral("/tmp/a\\b"));
    // A relative name without a folder has nothing to start from, and the empty result says so.
    EXPECT_EQ(NameRules::resolve(QStringLiteral("a.txt"), {}), QString());

    EXPECT_TRUE(NameRules::isWebAddress(QStringLiteral("HTTPS://example.org/a.docx")));
    EXPECT_TRUE(NameRules::isWebAddress(QStringLiteral("ftp://host/a")));
    EXPECT_FALSE(NameRules::isWebAddress(QStringLiteral("http:")));
    EXPECT_FALSE(NameRules::isWebAddress(QStringLiteral("httpfile.txt")));
}

TEST(NameRules, SaveNamesThatAreRefused)
{
    // A name is refused when its last part is an extension with nothing before it. Dots in folder
    // parts do not count, as in "./a". In "back\.txt" the backslash is no separator, else the last
    // part would be ".txt" and refused.
    const struct
    {
        const char *name;
        bool valid;
    } cases[] = {
        {".docx", false}, {"docs/.docx", false}, {"a..b", true},       {"report", true},  {"./a", true},
        {"a.b/c", true},  {"v1.2.docx", true},   {"back\\.txt", true}, {"report.", true},
    };
    for (const auto &test : cases)
        EXPECT_EQ(NameRules::isValidSaveName(QString::fromUtf8(test.name)), test.valid) << test.name;
}

TEST_F(NameRulesTest, OpenNeedsAnExistingFile)
{
    // An existing file is accepted with its full, cleaned path, a folder is entered, anything else
    // is not found. A slash at the end asks for a folder, so "report.docx/" fails although the
    // file exists. A web address passes as typed.
    const struct
    {
        QString typed;
        Action action;
        QStringList paths;
    } cases[] = {
        {QStringLiteral("a b.txt"), Action::Accept, {path("a b.txt")}},
        {QStringLiteral("中文.txt"), Action::Accept, {path("中文.txt")}},
        {QStringLiteral("back\\slash.txt"), Action::Accept, {path("back\\slash.txt")}},
        {path("report.docx"), Action::Accept, {path("report.docx")}},
        {QStringLiteral("docs/../report.docx"), Action::Accept, {path("report.docx")}},
        {QStringLiteral("docs"), Action::Navigate, {path("docs")}},
        {QStringLiteral("~"), Action::Navigate, {QDir::homePath()}},
        {QStringLiteral("missing.txt"), Action::NotFound, {}},
        {QStringLiteral("report.docx/"), Action::NotFound, {}},
        // As the selection puts them into the name box.
        {QStringLiteral(" lead.txt"), Action::Accept, {path(" lead.txt")}},
        {QStringLiteral("trail.txt "), Action::Accept, {path("trail.txt ")}},
        {QStringLiteral("\"q\".txt"), Action::Accept, {path("\"q\".txt")}},
        {QStringLiteral("star*.txt"), Action::Accept, {path("star*.txt")}},
        {QStringLiteral("https://example.org/a b.docx"), Action::Accept, {"https://example.org/a b.docx"}},
        {QStringLiteral(""), Action::Nothing, {}},
    };
    // splitNames() would trim " lead.txt", and a star could make a mask of "star*.txt". Both are
    // accepted because a file with exactly the typed name exists, and that has to win over the
    // reading of blanks, quotes and stars.
    for (const auto &test : cases) {
        const NameRules::Decision decision = NameRules::decide(request(test.typed));
        EXPECT_EQ(decision.action, test.action) << test.typed;
        EXPECT_EQ(decision.paths, test.paths) << test.typed;
    }
    EXPECT_EQ(NameRules::decide(request(QStringLiteral("missing.txt"))).subject, path("missing.txt"));

    for (const bool open : {true, false}) {
        // With an empty box the selection decides, for open and save alike: a selected folder is
        // entered, a selected file leads to nothing.
        NameRules::Request nothingTyped = request({}, open);
        nothingTyped.selected = QStringList{path("docs")};
        EXPECT_EQ(NameRules::decide(nothingTyped).paths, QStringList({path("docs")}));
        nothingTyped.selected = QStringList{path("report.docx")};
        EXPECT_EQ(NameRules::decide(nothingTyped).action, Action::Nothing);
    }
}

TEST_F(NameRulesTest, SeveralNamesOnlyWithMultipleSelection)
{
    // All three files exist, so the missing multiSelect is the only ground for the refusal.
    NameRules::Request several = request(QStringLiteral("\"a b.txt\" \"中文.txt\" \"back\\slash.txt\""));
    NameRules::Decision decision = NameRules::decide(several);
    EXPECT_EQ(decision.action, Action::Refuse);
    EXPECT_EQ(decision.refusal, Refusal::OneNameOnly);

    several.multiSelect = true;
    decision = NameRules::decide(several);
    EXPECT_EQ(decision.action, Action::Accept);
    EXPECT_EQ(decision.paths, QStringList({path("a b.txt"), path("中文.txt"), path("back\\slash.txt")}));

    // One bad name stops the whole list, and subject tells which. A folder, which would be entered
    // if typed alone, is refused among several names.
    several.typed = QStringLiteral("\"a b.txt\" \"gone.txt\"");
    decision = NameRules::decide(several);
    EXPECT_EQ(decision.action, Action::NotFound);
    EXPECT_EQ(decision.subject, path("gone.txt"));

    several.typed = QStringLiteral("\"a b.txt\" \"docs\"");
    EXPECT_EQ(NameRules::decide(several).refusal, Refusal::NotAFile);
}

TEST_F(NameRulesTest, TypedMaskFilters)
{
    // The part after the last slash is the mask, the part before it the folder to go to; an empty
    // folder list means that none was typed. "*.*" becomes "*", which also matches names without a
    // dot.
    const struct
    {
        QString typed;
        QStringList masks;
        QStringList folder;
    } cases[] = {
        {QStringLiteral("*.txt;*.md"), {"*.txt", "*.md"}, {}},
        {QStringLiteral("*.*"), {"*"}, {}},
        {QStringLiteral("docs/*.txt"), {"*.txt"}, {path("docs")}},
        {QStringLiteral("~/*.pdf"), {"*.pdf"}, {QDir::homePath()}},
        {QStringLiteral("/*"), {"*"}, {"/"}},
    };
    for (const auto &test : cases) {
        for (const bool open : {true, false}) {
            const NameRules::Decision decision = NameRules::decide(request(test.typed, open));
            EXPECT_EQ(decision.action, Action::Filter) << test.typed;
            EXPECT_EQ(decision.masks, test.masks) << test.typed;
            EXPECT_EQ(decision.paths, test.folder) << test.typed;
        }
    }
    const NameRules::Decision missing = NameRules::decide(request(QStringLiteral("missing/*.txt")));
    EXPECT_EQ(missing.refusal, Refusal::NoSuchFolder);
    EXPECT_EQ(missing.subject, path("missing"));
}

TEST_F(NameRulesTest, SaveAddsTheExtensionThenAsksAboutTheFinalName)
{
    NameRules::Request save = request(QStringLiteral("report"), false);
    NameRules::Decision decision = NameRules::decide(save);
    EXPECT_EQ(decision.action, Action::Accept);
    EXPECT_EQ(decision.paths, QStringList({path("report.docx")}));
    EXPECT_EQ(decision.overwrite, QString()) << "asked only when the host wants it";

    // The question is about the name after the extension is added: "report" does not exist,
    // report.docx does.
    save.confirmOverwrite = true;
    decision = NameRules::decide(save);
    EXPECT_EQ(decision.overwrite, path("report.docx"));

    // PDF turns the name into report.pdf, which is not on disk, so overwrite is empty although
    // confirmOverwrite is still set.
    save.filterIndex = 2;
    decision = NameRules::decide(save);
    EXPECT_EQ(decision.paths, QStringList({path("report.pdf")}));
    EXPECT_EQ(decision.overwrite, QString());

    // All files add nothing but the host's default extension.
    save.filterIndex = 3;
    EXPECT_EQ(NameRules::decide(save).paths, QStringList({path("report")}));
    save.defaultExt = QStringLiteral("docx");
    EXPECT_EQ(NameRules::decide(save).overwrite, path("report.docx"));

    // Quotes take the name as typed.
    save.filterIndex = 1;
    // The Word filter and the default extension are both still set here, and yet neither is added.
    save.typed = QStringLiteral("\"report\"");
    decision = NameRules::decide(save);
    EXPECT_EQ(decision.paths, QStringList({path("report")}));
    EXPECT_TRUE(decision.quoted);

    save.typed = QStringLiteral("docs/new");
    EXPECT_EQ(NameRules::decide(save).paths, QStringList({path("docs/new.docx")}));
    // A folder typed is a place to go, also one whose name is refused as a file's.
    for (const char *folder : {"docs", ".hidden", "docs/../.hidden/"}) {
        save.typed = QString::fromUtf8(folder);
        decision = NameRules::decide(save);
        EXPECT_EQ(decision.action, Action::Navigate) << folder;
        // cleanPath() gives the expected form: "docs/../.hidden/" has to come back as the folder
        // .hidden, without the detour and the last slash.
        EXPECT_EQ(decision.paths, QStringList({QDir::cleanPath(path(save.typed))})) << folder;
    }
}

TEST_F(NameRulesTest, SaveNeedsAnExistingWritableFolder)
{
    // "blocked" exists but is a file, so a name below it has no folder to go into. Missing
    // permissions would not do for this, as they do not stop root.
    tavorin::test::writeFile(path("blocked"), "a file in the folder's place");
    const struct
    {
        QString typed;
        QString folder;
        Refusal refusal;
        // For a folder that is missing, the subject is its full path; in the other cases it is the
        // text as typed.
        QString subject;
    } cases[] = {
        {QStringLiteral(".docx"), m_dir.path(), Refusal::InvalidName, QStringLiteral(".docx")},
        {QStringLiteral("missing/report"), m_dir.path(), Refusal::NoSuchFolder, path("missing")},
        {QStringLiteral("missing/"), m_dir.path(), Refusal::NoSuchFolder, path("missing")},
        {QStringLiteral("blocked/report"), m_dir.path(), Refusal::NoSuchFolder, path("blocked")},
        {QStringLiteral("report"), QString(), Refusal::NoFolder, QStringLiteral("report")},
        {QStringLiteral("\"a\" \"b\""), m_dir.path(), Refusal::OneNameOnly, QStringLiteral("\"a\" \"b\"")},
    };
    for (const auto &test : cases) {
        NameRules::Request save = request(test.typed, false);
        save.folder = test.folder;
        const NameRules::Decision decision = NameRules::decide(save);
        EXPECT_EQ(decision.action, Action::Refuse) << test.typed;
        EXPECT_EQ(decision.refusal, test.refusal) << test.typed;
        EXPECT_EQ(decision.subject, test.subject) << test.typed;
    }
    // An absolute name needs no folder shown.
    NameRules::Request save = request(path("new"), false);
    save.folder.clear();
    // The filter's extension is added to an absolute name as well.
    EXPECT_EQ(NameRules::decide(save).paths, QStringList({path("new.docx")}));
}
