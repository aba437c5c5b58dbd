/*
 * Checks which names folderNameProblem() accepts for a new folder and what folderNameMessage()
 * says about a problem. Both work on plain values: the caller states whether the name is taken, so
 * no folder is needed on disk.
 */
#include <support/Test.h>

#include <tavorin/filedialog/folder/FolderNames_p.h>

using namespace tavorin::filedialog;

namespace {

struct NameCase
{
    const char *name;
    bool taken;
    FolderNameProblem problem;
};

TEST(FolderNames, RefuseWhatCannotNameAFolderOfItsOwn)
{
    // Taken is reported only for a name that is otherwise valid: blanks, "/" and ".." come with
    // taken set and still give their own problem.
    const NameCase cases[] = {
        {"Reports", false, FolderNameProblem::None},    {"Reports", true, FolderNameProblem::Taken},
        {"a\\b", false, FolderNameProblem::None}, // a legal character here
        {"  spaced  ", false, FolderNameProblem::None}, {".hidden", false, FolderNameProblem::None},
        {"...", false, FolderNameProblem::None},        {"", false, FolderNameProblem::Empty},
        {"   ", true, FolderNameProblem::Empty},        {"a/b", false, FolderNameProblem::Separator},
        {"/", true, FolderNameProblem::Separator},      {".", false, FolderNameProblem::Reserved},
        {"..", true, FolderNameProblem::Reserved},
    };
    for (const NameCase &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(folderNameProblem(QString::fromUtf8(test.name), test.taken), test.problem);
    }
}

TEST(FolderNames, MessagesNameTheNameAsItIs)
{
    EXPECT_TRUE(folderNameMessage(FolderNameProblem::None, "x").isEmpty());
    // The name holds both markup and a placeholder; a second arg() on the finished text, or
    // escaping, would change it and fail here.
    EXPECT_TRUE(folderNameMessage(FolderNameProblem::Taken, "<b>%1</b>").contains("\"<b>%1</b>\""));
    EXPECT_TRUE(folderNameMessage(FolderNameProblem::Separator, "a/b").contains("\"/\""));
    EXPECT_FALSE(folderNameMessage(FolderNameProblem::Empty, {}).isEmpty());
}

} // namespace
