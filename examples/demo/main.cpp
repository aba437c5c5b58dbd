/*
 * Starts the demo and, with --check, walks through it unattended, ending with an exit status. The
 * command line is read first, because the language, the translators and the app catalogue have to
 * be in place before the window builds its pages. The walk itself is queued on a timer and runs
 * inside the event loop that the last line starts. Each mode of the walk shares one Walkthrough,
 * whose record of failures decides between EXIT_SUCCESS and EXIT_FAILURE.
 */
#include "AppCatalogue.h"
#include "DemoApplication.h"
#include "DemoSkin.h"
#include "DemoWindow.h"
#include "QuitOnSignal.h"
#include "Walkthrough.h"

#include <tavorin/app/KAppMgr.h>
#include <tavorin/runtime/log/KxLoggerLite.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char **argv)
{
    DemoApplication application(argc, argv);
    const QuitOnSignal quitOnSignal;

    const QCommandLineOption check("check", "Walk through every page unattended, and save screenshots.", "folder");
    const QCommandLineOption gallery("gallery", "With --check, walk through the gallery alone.");
    const QCommandLineOption fileDialog("file-dialog", "With --check, walk through the file dialog's page alone.");
    const QCommandLineOption damaged("damaged",
                                     "With --check, walk through an installation that is damaged, which the "
                                     "screenshots name.",
                                     "damage");
    const QCommandLineOption quitDuring(
        "quit-during",
        "With --check, start the work (download, unpack, call, script or dialog) and quit while it runs.", "work");
    const QCommandLineOption quitBy("quit-by",
                                    "How --quit-during quits: close (the window, the default) or signal (waits for "
                                    "SIGTERM).",
                                    "way", "close");
    const QCommandLineOption languageChange(
        "language-change",
        "With --check, log in to the cloud and change the language (before), or check after the restart that the "
        "login is kept (after).",
        "when");
    const QCommandLineOption fullDisk("full-disk", "With --check, install a plug-in on a disk without room for it.");
    const QCommandLineOption language("language", "Choose the user's language first.", "name");
    QCommandLineParser parser;
    parser.setApplicationDescription("A sample host of tavorin. scripts/demo starts it in an installation of its own.");
    parser.addHelpOption();
    parser.addOptions({check, gallery, fileDialog, damaged, quitDuring, quitBy, languageChange, fullDisk, language});
    // Ends the process here for --help and for an option that is not in the list above, so nothing
    // below runs then.
    parser.process(application);

    if (parser.isSet(language))
        DemoApplication::chooseLanguage(parser.value(language));
    // Comes after the choice of the language and before the window: tr() gives the text of the
    // moment it is called, so widgets built earlier would keep untranslated texts.
    application.setupTranslators({"demo"});
    // AppsPage asks the manager for its apps in its constructor, so the catalogue is registered
    // before the window exists.
    KAppMgr::getInstance()->registerAppMgrImpl(new AppCatalogue(&application));

    // Declared before the window, which keeps being handed its address: locals die in reverse
    // order, so the skin outlives the window.
    DemoSkin skin;
    DemoWindow window(&skin);
    window.show();

    // The services that can wait for the first window start now.
    application.getThreadTiming()->notifyThreadTiming();
    KxLoggerLite::writeWarning(L"demo", L"The demo has started");

    if (parser.isSet(check)) {
        // With a delay of 0 the walk starts once exec() runs. Called before that, exit() would
        // have no effect. The lambda may hold main's locals by reference because exec() returns
        // before they die.
        QTimer::singleShot(0, &window, [&] {
            Walkthrough walkthrough(parser.value(check));
            if (parser.isSet(quitDuring)) {
                // A quit ends the loops of the walk too; it fails only if the work never got under way.
                const bool byClosing = parser.value(quitBy) != u"signal";
                // With "signal" the callback only records the step, and the demo goes on running
                // until the signal arrives.
                const bool known = window.startWork(walkthrough, parser.value(quitDuring), [&] {
                    walkthrough.expect("the work is under way", true);
                    if (byClosing)
                        window.close();
                });
                // Success sets no exit status here, since the quit that is being tried ends the
                // loop by itself.
                if (!walkthrough.expect("the demo knows the work", known) || walkthrough.hasFailed())
                    DemoApplication::exit(EXIT_FAILURE);
                return;
            }
            if (parser.isSet(languageChange)) {
                // The change of the language has asked for the restart already.
                if (!window.walkLanguageChange(walkthrough, parser.value(languageChange) == u"after")
                    || walkthrough.hasFailed())
                    DemoApplication::exit(walkthrough.hasFailed() ? EXIT_FAILURE : EXIT_SUCCESS);
                return;
            }
            // The first option that is set wins: --gallery with --damaged walks the gallery alone.
            if (parser.isSet(gallery))
                window.walkGallery(walkthrough);
            else if (parser.isSet(fileDialog))
                window.walkFileDialog(walkthrough);
            else if (parser.isSet(fullDisk))
                window.walkFullDisk(walkthrough);
            else if (parser.isSet(damaged))
                window.walkDamaged(walkthrough, parser.value(damaged));
            else
                window.walk(walkthrough);
            DemoApplication::exit(walkthrough.hasFailed() ? EXIT_FAILURE : EXIT_SUCCESS);
        });
    }
    return DemoApplication::exec();
}
