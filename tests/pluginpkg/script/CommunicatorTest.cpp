#include <support/Test.h>

#include <tavorin/pluginpkg/script/KxRubyPluginCommunicator.h>

namespace tavorin::test {
namespace {

/// Tells each answer as "operation:kind:value".
class Recorder : public KxRubyPluginRespondor
{
public:
    void respond(const QString &name, const QVariant &answer) override { record(name, "respond", answer.toString()); }
    void finish(const QString &name, const QVariant &result) override { record(name, "finish", result.toString()); }
    void fail(const QString &name, const QString &reason) override { record(name, "fail", reason); }

    QStringList answers;

private:
    void record(const QString &name, const char *kind, const QString &value)
    {
        answers << QStringLiteral("%1:%2:%3").arg(name, QLatin1String(kind), value);
    }
};

/// Counts to its argument, one answer at a time.
class Counter : public KxRubyPluginCommunicator
{
public:
    QVariant call(const QString &name, const QVariant &argument) override
    {
        return name == u"double" ? QVariant(2 * argument.toInt()) : KxRubyPluginCommunicator::call(name, argument);
    }
    void callWithRespondor(const QString &name, KxRubyPluginRespondor *respondor) override
    {
        if (name == u"count") {
            respondor->respond(name, 1);
            respondor->finish(name, 2);
        } else {
            respondor->fail(name, "unknown");
        }
    }
};

} // namespace

TEST(KxRubyPluginCommunicator, TheBaseAnswersAnEmptyTextAndASubclassGivesTheOperationsTheirMeaning)
{
    KxRubyPluginCommunicator base;
    const QVariant answer = base.call("any", 1);
    EXPECT_EQ(answer.userType(), QMetaType::QString) << "an empty text, not an invalid value";
    EXPECT_TRUE(answer.toString().isEmpty());
    Recorder ignored;
    base.callWithRespondor("any", &ignored);
    EXPECT_TRUE(ignored.answers.isEmpty());

    Counter counter;
    KxRubyPluginCommunicator &communicator = counter;
    EXPECT_EQ(communicator.call("double", 21), 42);
    EXPECT_EQ(communicator.call("other", 21).userType(), QMetaType::QString);
    Recorder recorder;
    communicator.callWithRespondor("count", &recorder);
    communicator.callWithRespondor("other", &recorder);
    EXPECT_EQ(recorder.answers, (QStringList{"count:respond:1", "count:finish:2", "other:fail:unknown"}));
}

} // namespace tavorin::test
