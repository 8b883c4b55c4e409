/*
 * Sets up the application object for one edition: its name, version, window icon and Qt
 * translations. run() builds the main window, lets the caller adjust it before it is shown, opens
 * the first command-line argument, and then enters the event loop.
 */
#include "ui/app/application.h"

#include <QFileInfo>
#include <QStringList>

#include "core/edition_profile.h"
#include "ui/app/app_icon.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_translations.h"

namespace lumio {

CMy1App::CMy1App(int& argc, char** argv, Edition edition) : QApplication(argc, argv), edition_(edition) {
    setApplicationName(QString::fromUtf8(editionProfile(edition).applicationName));
    setApplicationVersion(QStringLiteral(LUMIO_VERSION));
    setWindowIcon(appIcon());
    installQtTranslations(*this);
}

int CMy1App::run(const std::function<void(CMy1Dlg&)>& prepare) {
    CMy1Dlg window(edition_);
    if (prepare) prepare(window);
    window.show();
    // mid(1) skips the program's own path.
    openCommandLineFile(window, QApplication::arguments().mid(1));
    return exec();
}

// Only the first argument is used, made absolute against the working directory; with no arguments,
// false is returned and nothing is opened.
bool openCommandLineFile(CMy1Dlg& window, const QStringList& arguments) {
    if (arguments.isEmpty()) return false;
    return window.openDroppedFile(QFileInfo(arguments.constFirst()).absoluteFilePath());
}

}  // namespace lumio
