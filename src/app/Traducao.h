// Qt's own texts in Portuguese: the standard buttons ("Sim", "Não", "Cancelar") and Qt's dialogs, for the
// accountants who use the program.
#pragma once

#include <memory>

class QTranslator;

// Installs Qt's Brazilian Portuguese translation in the application; it stays installed while the returned
// object lives. Null when the translation files are missing (Qt's texts then stay in English).
std::unique_ptr<QTranslator> TRADUCAO_QT();
