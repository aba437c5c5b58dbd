#include <support/Test.h>

#include <tavorin/comm/pdfexport/IpcMessage_p.h>

#include <QJsonDocument>

using namespace tavorin::pdfexport;

namespace {

QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(IpcMessage, WritesARequestCompactlyWithSortedMembersAndTheNullUuid)
{
    const IpcMessage request = buildIpcMessage(QUuid(), Schema::Request, Action::Export, R"(/filename="a b.docx")");
    EXPECT_EQ(ipcMessageText(request),
              R"({"action":"export","params":{"filename":"a b.docx"},"schema":"request",)"
              R"("uuid":"{00000000-0000-0000-0000-000000000000}"})");

    const IpcMessage odd = buildIpcMessage(QUuid(), Schema::Unknown, Action::Unknown, QJsonObject{{"name", "a\"\\%2"}});
    EXPECT_EQ(ipcMessageText(odd),
              R"({"action":"","params":{"name":"a\"\\%2"},"schema":"",)"
              R"("uuid":"{00000000-0000-0000-0000-000000000000}"})");
}

TEST(IpcMessage, ReadsParamsFromACommandLineText)
{
    struct Case
    {
        const char *text;
        const char *json;
    };
    const Case cases[] = {
        {R"(/Key="a b")", R"({"key":"a b"})"},
        {R"(/filepath="/d/docs"  /filename="plan.docx" -x:1)",
         R"({"filename":"plan.docx","filepath":"/d/docs","x":"1"})"},
        {R"(key=1 / /a /ab /abc=)", R"({"a":"","ab":"","abc":""})"},
        {R"(/a=b:c /c:d=e /NoValue)", R"({"a":"b:c","c:d":"e","novalue":""})"},
        {R"(/k="\"quoted\"")", R"({"k":"quoted"})"},
        {"", "{}"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(CommandLineParams(QString::fromUtf8(each.text)).toJson(), object(each.json));
    }
    EXPECT_EQ(CommandLineParams(uR"( /result="3")").get("RESULT"), "3");
    EXPECT_EQ(CommandLineParams(uR"( /result="3")").get("missing"), "");
}

TEST(IpcMessage, AcceptsOnlyObjectsWithTheFourMembersAndObjectParams)
{
    struct Case
    {
        const char *text;
        bool accepted;
        Schema schema;
        Action action;
        const char *params;
    };
    const Case cases[] = {
        {R"({"uuid":"{8c4a3e10-7d1f-4c2b-9e55-0b6f1d2a3c4e}","schema":"response","action":"export","params":{"result":"0","n":1}})",
         true, Schema::Response, Action::Export, R"( /n="" /result="0")"},
        {R"({"uuid":1,"schema":"request","action":"quit","params":{}})", true, Schema::Request, Action::Quit, ""},
        {R"({"uuid":"","schema":"Response","action":"print","params":{}})", true, Schema::Unknown, Action::Unknown, ""},
        {R"({"uuid":"","schema":"response","action":"export"})", false, Schema::Unknown, Action::Unknown, ""},
        {R"({"uuid":"","schema":"response","action":"export","params":"/result=0"})", false, Schema::Response,
         Action::Export, ""},
        {R"(["uuid","schema","action","params"])", false, Schema::Unknown, Action::Unknown, ""},
        {"not json", false, Schema::Unknown, Action::Unknown, ""},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.text);
        bool accepted = !each.accepted;
        const IpcMessage message = parseIpcMessage(QString::fromUtf8(each.text), &accepted);
        EXPECT_EQ(accepted, each.accepted);
        EXPECT_EQ(message.schema, each.schema);
        EXPECT_EQ(message.action, each.action);
        EXPECT_EQ(message.params, QString::fromUtf8(each.params));
    }

    bool accepted = false;
    const auto uuid = parseIpcMessage(R"({"uuid":"{8c4a3e10-7d1f-4c2b-9e55-0b6f1d2a3c4e}","schema":"response",)"
                                      R"("action":"cancel","params":{}})",
                                      &accepted)
                          .uuid;
    EXPECT_EQ(uuid, QUuid("{8c4a3e10-7d1f-4c2b-9e55-0b6f1d2a3c4e}"));
}
