/*
 * Answers Qt's own texts in Brazilian Portuguese, first from a small table and then from the
 * loaded qtbase file. The file is loaded before the translator is installed, so a failed load
 * leaves the application untouched.
 */
#include "app/Traducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

// Qt's Brazilian Portuguese file, and the few texts of Qt's file dialogs it leaves in English (the type
// column of a folder or a file).
class TradutorQt : public QTranslator {
  public:
    QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override {
        struct Falta {
            const char *contexto, *texto, *traducao;
        };
        // The %1 stays in the translation because Qt fills it in afterwards.
        static const Falta faltas[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "File", "Arquivo"},
            {"QAbstractFileIconProvider", "%1 File", "Arquivo %1"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
        };
        // Context and text must both match exactly: "File" asked for in another context goes on to
        // Qt's file. Null pointers skip the table, since strcmp cannot take them.
        if (contexto && texto)
            for (const Falta& f : faltas)
                if (std::strcmp(contexto, f.contexto) == 0 && std::strcmp(texto, f.texto) == 0)
                    return QString::fromUtf8(f.traducao);
        return QTranslator::translate(contexto, texto, desambiguacao, n);
    }
};

}  // namespace

std::unique_ptr<QTranslator> TRADUCAO_QT() {
    auto tradutor = std::make_unique<TradutorQt>();
    if (!tradutor->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    QCoreApplication::installTranslator(tradutor.get());
    return tradutor;
}
