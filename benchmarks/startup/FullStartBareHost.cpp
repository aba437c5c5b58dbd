#include "FirstWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

/// The light skin's look, for the same widgets.
constexpr char kStyleSheet[] = R"(
QWidget { background: #f5f6f8; color: #424242; font-size: 9pt; }
QLineEdit { background: #ffffff; border: 1px solid #c9ced6; border-radius: 4px; padding: 4px; }
QLineEdit:focus { border-color: #417ff9; }
QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #c9ced6; border-radius: 2px; background: #ffffff; }
QCheckBox::indicator:checked { background: #417ff9; border-color: #417ff9; }
QPushButton { background: #ffffff; border: 1px solid #c9ced6; border-radius: 4px; padding: 5px 6px 4px 10px; }
QPushButton:hover { background: #eef3fe; border-color: #6798fa; }
QPushButton:pressed { background: #dbe6fd; border-color: #3465c7; }
QPushButton:disabled { background: #f5f6f8; border-color: #d6d6d6; }
)";

} // namespace

/// The same start with Qt alone: the same translation files, from the installation's folder of languages in the first
/// argument, and a style sheet.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString languages = QCoreApplication::arguments().value(1);
    std::vector<std::unique_ptr<QTranslator>> translators;
    // The languages that the library picks under the sandbox's C locale. Qt asks the translator installed last first.
    for (const char *language : {"default", "en_US"}) {
        for (const char *module : {"kliteui", "filedialog"}) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QLatin1String(module), languages + u'/' + QLatin1String(language))) {
                QCoreApplication::installTranslator(translator.get());
                translators.push_back(std::move(translator));
            }
        }
    }
    app.setStyleSheet(QLatin1String(kStyleSheet));

    FirstWindow<QPushButton> window;
    return window.showUntilPainted();
}
