/*
 * Loads Qt's own Japanese catalogue from Qt's installed translations folder and installs it on the
 * application; when it cannot be read, a warning is logged, the translator is dropped and Qt's
 * texts stay English.
 */
#include "app/qt_translations.h"

#include "platform/log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication& app)
{
    // Owned by the application: Qt reads from it for as long as it runs.
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The name is built from prefix, separator and locale, giving qt_ja.qm in that folder.
    if (!translator->load(QLocale(QLocale::Japanese), QStringLiteral("qt"), QStringLiteral("_"),
                          folder)) {
        qCWarning(lcFiles,
                  "%s/qt_ja.qm: Qt's Japanese texts cannot be read "
                  "(qt6-translations-l10n); its dialogs stay in English",
                  qPrintable(folder));
        // Parented to app, it would otherwise live, unused, until the application ends.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
