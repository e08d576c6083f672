#include "platform/ui/qt/Processos.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>
#include <stdexcept>

#include "platform/ui/UserInterface.h"

namespace ui {

void Lancador::Inicia(const std::string& arquivo, const std::vector<std::string>& argumentos,
                      const std::string& pasta) const {
    QFileInfo info(QString::fromStdString(arquivo));
    QStringList args;
    for (const std::string& a : argumentos) args << QString::fromStdString(a);
    QString onde = pasta.empty() ? info.absolutePath() : QString::fromStdString(pasta);
    if (!QProcess::startDetached(info.absoluteFilePath(), args, onde))
        throw std::runtime_error("Não foi possível iniciar o programa " + arquivo);
}

namespace {
QWidget* JanelaDaClasse(const std::string& classe) {
    QString k = QString::fromStdString(classe);
    QString semT = k.startsWith('T') ? k.mid(1) : k;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().isEmpty()) continue;
        if (w->objectName() == k || w->objectName() == semT || k == w->metaObject()->className()) return w;
    }
    return nullptr;
}
}  // namespace

void EXECUTA_PROGRAMA(UserInterface& tela, const Lancador& abreArq, const std::string& pastaExe,
                      const std::string& programa, const std::string& classe) {
    if (QWidget* w = JanelaDaClasse(classe)) {
        if (!w->isVisible()) w->showMaximized();
        w->raise();
        w->activateWindow();
        return;
    }
    std::string pasta = pastaExe;
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    std::string arquivo = pasta + programa;
    if (QFileInfo::exists(QString::fromStdString(arquivo))) {
        abreArq.Inicia(arquivo, {"ok"}, pastaExe);
        return;
    }
    tela.Box("ATENÇÃO", "O arquivo " + pasta + programa + " não foi encontrado!", Icon::Information);
}

}  // namespace ui
