#pragma once

class QCoreApplication;

// Qt's own texts (the file dialog's "Look in:", the stock buttons) in
// Japanese, as the rest of the interface is. A missing catalogue leaves them
// in English and says so on standard error; returns whether it was loaded.
bool InstallQtTranslations(QCoreApplication& app);
