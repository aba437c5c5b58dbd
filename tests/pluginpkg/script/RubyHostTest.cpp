#include <support/ChildProcess.h>
#include <support/Configuration.h>
#include <support/Sandbox.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/Wait.h>
#include <support/plugins/Publisher.h>

#include <tavorin/pluginpkg/script/KxRubyEnv.h>
#include <tavorin/pluginpkg/script/KxRubyPluginCommunicator.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>

#include <csignal>
#include <thread>

namespace tavorin::test {
namespace {

/// The plug-in "ruby" is shipped with the installation, and the manager hands it out once the start-up has ended.
void shipRuby()
{
    setProductValue("Product/SetupPluginsListQpx", "ruby:dll");
}

void endStartUp()
{
    KCoreApplication::instance()->getThreadTiming()->notifyThreadTiming();
}

/// A script that writes "<name>.json" in the working folder with what it took the core, the standard library and
/// UTF-8 source to compute.
QByteArray reportingScript(const QByteArray &name)
{
    return "require 'json'\n"
           "File.write('"
        + name
        + ".json', JSON.generate(year: Time.now.year, length: 'é'.length, file: File.basename(__FILE__),\n"
          "  system: system('true'), kind: [1].pack('C').class.name, folders: $LOAD_PATH.uniq.size == "
          "$LOAD_PATH.size))\n";
}

/// Whether the process learns of the end of a child of its own.
bool runsChild()
{
    QProcess child;
    child.start("true", {});
    return child.waitForFinished() && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

bool exists(const QString &name)
{
    return QFileInfo::exists(scratchPath(name));
}

class RubyHost : public testing::Test
{
protected:
    RubyHost() { shipRuby(); }

    [[nodiscard]] QByteArray encipheredScript(const QByteArray &text) const
    {
        return m_publisher.sign(m_publisher.encipher(text));
    }

    Publisher m_publisher;
    TestApplication m_application;
};

TEST_F(RubyHost, RunsScriptsOfEveryFormOneAfterAnotherOnceThePluginArrives)
{
    const int yearBefore = QDate::currentDate().year();
    QByteArray tampered = encipheredScript(reportingScript("tampered"));
    tampered[0] = char(tampered[0] ^ 1);

    KxRubyEnv *host = KxRubyEnv::getInstance();
    ASSERT_EQ(host, KxRubyEnv::getInstance());
    const QSignalSpy finished(host, &KxRubyEnv::initFinished);
    host->run(writeFile(scratchPath("it's a\\folder/plain's.rb"), reportingScript("plain")));
    host->run(writeFile(scratchPath("raises.rb"), "raise 'stop'\n"));
    host->run(writeFile(scratchPath("exits.rb"), "exit 3\n"));
    host->run(writeFile(scratchPath("after.rb"), reportingScript("after")));
    host->run(writeFile(scratchPath("file.rbx"), encipheredScript(reportingScript("file"))));
    host->run(writeFile(scratchPath("tampered.rbx"), tampered));
    host->run(encipheredScript(reportingScript("data")));
    host->run(tampered);
    EXPECT_FALSE(host->initSuccessed());
    ASSERT_TRUE(runsChild());

    endStartUp();
    const QStringList reports = {"plain", "after", "file", "data"};
    ASSERT_TRUE(
        waitFor([&] { return std::ranges::all_of(reports, [](auto &name) { return exists(name + ".json"); }); }));

    EXPECT_EQ(finished, QList<QVariantList>{{true}});
    EXPECT_TRUE(host->initSuccessed());
    const QStringList files = {"plain's.rb", "after.rb", "file.rbx", "(eval)"};
    for (qsizetype index = 0; index < reports.size(); ++index) {
        SCOPED_TRACE(reports[index]);
        const QJsonObject report = QJsonDocument::fromJson(readFile(scratchPath(reports[index] + ".json"))).object();
        EXPECT_THAT(report["year"].toInt(),
                    testing::AllOf(testing::Ge(yearBefore), testing::Le(QDate::currentDate().year())));
        EXPECT_EQ(report["length"], 1);
        EXPECT_EQ(report["file"], files[index]);
        EXPECT_EQ(report["system"], true);
        EXPECT_EQ(report["kind"], "String");
        EXPECT_EQ(report["folders"], true);
    }
    EXPECT_FALSE(exists("tampered.json"));

    // Before Ruby came, the process watched its children itself; it still does, and Ruby's `system` above too.
    EXPECT_TRUE(runsChild());
}

TEST_F(RubyHost, OnceAHostRequiresPlainFilesEveryHostAdmitsOnlySignedOnes)
{
    static int count = 1;
    static char name[] = "strict";
    static char *arguments[] = {name, nullptr};
    KxRubyEnv *managed = KxRubyEnv::getInstance();
    auto *strict = new KxRubyEnv(&m_application, count, arguments, /*managedLoading=*/false);

    writeFile(scratchPath("CAPS.RBX"), encipheredScript(reportingScript("caps")));
    // A valid signature of nothing: 128 bytes without a body.
    writeFile(scratchPath("short.rbx"), m_publisher.sign({}));
    const QString unsignedScript = writeFile(scratchPath("unsigned.rb"), reportingScript("unsigned"));
    // The signature goes after a "#", so that it reads as a comment.
    const QString signedScript = writeFile(scratchPath("signed.rb"), m_publisher.sign(reportingScript("signed") + '#'));
    writeFile(scratchPath("uncommented.rb"), m_publisher.sign(reportingScript("uncommented")));
    // Evaluated under its own name, from which require_relative starts.
    writeFile(scratchPath("sub/relative.rbx"), encipheredScript(R"(
        answer = begin; require_relative '../unsigned'; 'loaded'; rescue LoadError => e; e.message; end
        File.write('relative.txt', answer)
    )"));
    strict->run(unsignedScript);
    strict->run(signedScript);
    managed->run(unsignedScript);
    managed->run(encipheredScript(R"(
        require 'json'
        answers = {
          caps: tavverify('CAPS.RBX'), short: tavverify('short.rbx'), number: tavverify(42),
          text: tavverify('notes.txt'), unsigned: tavverify('unsigned.rb'), signed: tavverify('signed.rb'),
          uncommented: tavverify('uncommented.rb'),
          relative: begin; require './unsigned'; 'loaded'; rescue LoadError; 'refused'; end,
          searched: begin; $LOAD_PATH.unshift(Dir.pwd); require 'unsigned'; 'loaded'; rescue LoadError; 'refused'; end,
          missing: begin; require 'nowhere'; rescue LoadError => e; e.message; end,
          nested: tavverify('sub/relative.rbx')
        }
        File.write('answers.json', JSON.generate(answers))
    )"));
    endStartUp();
    ASSERT_TRUE(waitFor([] { return exists("answers.json") && exists("signed.json"); }));

    EXPECT_EQ(QJsonDocument::fromJson(readFile(scratchPath("answers.json"))).object(),
              QJsonObject({{"caps", QJsonValue::Null},
                           {"short", false},
                           {"number", false},
                           {"text", true},
                           {"unsigned", false},
                           {"signed", true},
                           {"uncommented", false},
                           {"relative", "refused"},
                           {"searched", "refused"},
                           {"missing", "cannot load such file -- nowhere"},
                           {"nested", QJsonValue::Null}}));
    EXPECT_THAT(readFile(scratchPath("relative.txt")).toStdString(),
                testing::HasSubstr("refused by the signature check -- " + scratchPath("unsigned.rb").toStdString()));
    EXPECT_TRUE(exists("caps.json"));
    EXPECT_FALSE(exists("unsigned.json"));
}

/// Answers what it was given, with its type's name, and fails the operation "throw".
class EchoCommunicator : public KxRubyPluginCommunicator
{
public:
    using KxRubyPluginCommunicator::KxRubyPluginCommunicator;

    QVariant call(const QString &name, const QVariant &argument) override
    {
        if (name == u"throw")
            throw std::runtime_error("the host fails");
        if (name == u"type")
            return QString::fromLatin1(argument.typeName() ? argument.typeName() : "none");
        return argument;
    }
};

TEST_F(RubyHost, AScriptCallsTheCommunicatorsOfItsHostByName)
{
    auto *echo = new EchoCommunicator(&m_application);
    echo->setObjectName("echo");
    KxRubyEnv::getInstance()->run(encipheredScript(R"(
        require 'json'
        def outcome
          yield
        rescue StandardError => e
          e.class.name
        end
        values = [nil, true, false, 42, -7, 2.5, 'Grüße', :word]
        File.write('calls.json', JSON.generate(
          echoed: values.map { |value| Tav.call('echo', 'same', value) },
          types: values.map { |value| Tav.call('echo', 'type', value) },
          none: Tav.call('echo', 'type'),
          missing: outcome { Tav.call('nobody', 'same', 1) },
          unsupported: outcome { Tav.call('echo', 'same', [1]) },
          thrown: outcome { Tav.call('echo', 'throw', 1) },
          unnamed: outcome { Tav.call(1, 'same') },
          threaded: outcome do
            Thread.new { Thread.current.report_on_exception = false; Tav.call('echo', 'same', 1) }.value
          end))
    )"));
    endStartUp();
    ASSERT_TRUE(waitFor([] { return exists("calls.json"); }));

    EXPECT_EQ(
        QJsonDocument::fromJson(readFile(scratchPath("calls.json"))).object(),
        QJsonObject(
            {{"echoed", QJsonArray{QJsonValue::Null, true, false, 42, -7, 2.5, "Grüße", "word"}},
             {"types", QJsonArray{"none", "bool", "bool", "qlonglong", "qlonglong", "double", "QString", "QString"}},
             {"none", "none"},
             {"missing", "ArgumentError"},
             {"unsupported", "TypeError"},
             {"thrown", "RuntimeError"},
             {"unnamed", "TypeError"},
             {"threaded", "ThreadError"}}));
}

/// Processes events, as a host that shows progress may, until the file "order" holds a "B".
class SpinningCommunicator : public KxRubyPluginCommunicator
{
public:
    using KxRubyPluginCommunicator::KxRubyPluginCommunicator;

    QVariant call(const QString &, const QVariant &) override
    {
        return waitFor([] { return readFile(scratchPath("order")).contains('B'); });
    }
};

TEST_F(RubyHost, AScriptWhoseHostSpinsTheEventLoopLetsTheNextRunAndRunsOnlyOnce)
{
    (new SpinningCommunicator(&m_application))->setObjectName("spinner");
    KxRubyEnv *host = KxRubyEnv::getInstance();
    host->run(writeFile(scratchPath("a.rb"),
                        "File.write('order', 'A', mode: 'a')\n"
                        "File.write('order', Tav.call('spinner', 'spin') ? 'a' : 'x', mode: 'a')\n"));
    host->run(writeFile(scratchPath("b.rb"), "File.write('order', 'B', mode: 'a')\n"));
    endStartUp();
    ASSERT_TRUE(waitFor([] { return exists("order") && readFile(scratchPath("order")).endsWith('a'); }));
    KCoreApplication::processEvents();

    EXPECT_EQ(readFile(scratchPath("order")), "ABa");
}

/// A script that says it has begun and then waits in the way `waiting` says until it is stopped; its ensure clause
/// writes the class of what stopped it to "ensured".
QByteArray stoppableScript(const QByteArray &waiting)
{
    return "File.write('begun', '')\n"
           "begin\n  "
        + waiting
        + "\nensure\n"
          "  File.write('ensured', $!.class.name)\n"
          "end\n"
          "File.write('went on', '')\n";
}

/// Asks for the interruption on a thread of its own once the script has begun, as a host's signal handler does.
std::thread interruptOnceBegun()
{
    return std::thread([] {
        if (waitFor([] { return exists("begun"); }))
            KxRubyEnv::requestInterruption();
    });
}

class RubyHostInterrupt : public RubyHost, public testing::WithParamInterface<const char *>
{
};

TEST_P(RubyHostInterrupt, EndsTheRunningScriptThroughItsEnsureClauseAndTheNextOneRuns)
{
    KxRubyEnv *host = KxRubyEnv::getInstance();
    // Asked before any script runs, and before the interpreter is there: nothing is left to stop a later script.
    KxRubyEnv::requestInterruption();
    host->run(writeFile(scratchPath("first.rb"), "File.write('first', '')\n"));
    endStartUp();
    ASSERT_TRUE(waitFor([] { return exists("first"); }));
    KxRubyEnv::requestInterruption();

    host->run(writeFile(scratchPath("stoppable.rb"), stoppableScript(GetParam())));
    host->run(writeFile(scratchPath("next.rb"), "File.write('next', '')\n"));
    std::thread interrupting = interruptOnceBegun();
    const bool ended = waitFor([] { return exists("next"); });
    interrupting.join();
    ASSERT_TRUE(ended);

    EXPECT_EQ(readFile(scratchPath("ensured")), "Interrupt");
    EXPECT_FALSE(exists("went on"));
}

/// Each way of waiting, with its name: a safe point comes at every turn of a loop, in a wait, and after a call.
constexpr std::array<std::pair<const char *, const char *>, 3> kWaits = {{
    {"Computing", "count = 0\n  loop { count += 1 }"},
    {"Sleeping", "sleep"},
    {"CallingTheHost", "loop { tavverify('notes.txt') }"},
}};

INSTANTIATE_TEST_SUITE_P(Waits, RubyHostInterrupt,
                         testing::Values(kWaits[0].second, kWaits[1].second, kWaits[2].second),
                         [](const auto &info) { return kWaits[info.index].first; });

TEST_F(RubyHost, AHostThatQuitsDuringAScriptEndsPromptly)
{
    KxRubyEnv::getInstance()->run(writeFile(scratchPath("endless.rb"), stoppableScript("loop { }")));
    endStartUp();
    // What a host's handler of SIGTERM does: it asks the script to stop, and the event loop to quit.
    std::thread quitting([this] {
        if (!waitFor([] { return exists("begun"); }))
            return;
        KxRubyEnv::requestInterruption();
        QMetaObject::invokeMethod(&m_application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    EXPECT_EQ(m_application.exec(), 0);
    quitting.join();
    EXPECT_EQ(readFile(scratchPath("ensured")), "Interrupt");
}

TEST(RubyHostWithoutPlugin, EndsItsStartUpOnceWithFalseAndRunsNothing)
{
    TestApplication application;
    KxRubyEnv *host = KxRubyEnv::getInstance();
    const QSignalSpy finished(host, &KxRubyEnv::initFinished);
    host->run(writeFile(scratchPath("never.rb"), "File.write('ran', '')\n"));
    endStartUp();
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty(); }));

    host->run(writeFile(scratchPath("later.rb"), "File.write('ran', '')\n"));
    KCoreApplication::processEvents();
    EXPECT_EQ(finished, QList<QVariantList>{{false}});
    EXPECT_FALSE(host->initSuccessed());
    EXPECT_FALSE(exists("ran"));
}

TAVORIN_TEST_ROLE(runScripts)
{
    shipRuby();
    TestApplication application;
    KxRubyEnv::getInstance()->run(writeFile(scratchPath("ready.rb"), "File.write('ready', '')\n"));
    endStartUp();
    if (!waitFor([] { return exists("ready"); }))
        return 1;
    say("ready");
    return application.exec();
}

TEST_F(RubyHost, LeavesTheTerminationSignalToTheProcess)
{
    ChildProcess child(ChildProcess::Role{"runScripts"});
    ASSERT_EQ(child.nextLine(), "ready");

    ::kill(pid_t(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

} // namespace
} // namespace tavorin::test
